#pragma once
// PlayerHealth: the hero's health. Adopts the mission's shared hero widgets on start; at 0 the run
// stops, the hero dies, and 2 s later the continue offer shows if a rewarded video is ready, otherwise
// the mission fails.
#include "game/combat/HealthManager.h"

class PlayerHealth : public HealthManager {
  public:
    void Start() override;
    void ApplyDemage(int demage) override;
    void levelFaield();

    static void Reflect(engine::TypeBuilder<PlayerHealth>& t);
};
