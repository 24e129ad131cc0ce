#pragma once
// EnemyHealth: a gang fighter's health and display name. Its death is counted on the mission manager;
// the mission's last death reveals the level's victim.
#include <string>

#include "game/combat/HealthManager.h"

class EnemyHealth : public HealthManager {
  public:
    std::string name;

    void Start() override;
    void ApplyDemage(int demage) override;

    static void Reflect(engine::TypeBuilder<EnemyHealth>& t);
};
