#pragma once
// EnemyStrike: how an enemy's blow reaches the hero. The enemy's attack states call Strike at their
// strike frame (punches 5, kicks 10); it hurts the hero when he is within kReach and the game is on.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

class EnemyStrike : public engine::Component {
  public:
    static constexpr float kReach = 1.5f;  // m, enemy root to hero root

    void Strike(int damage);

    static void Reflect(engine::TypeBuilder<EnemyStrike>& t);
};
