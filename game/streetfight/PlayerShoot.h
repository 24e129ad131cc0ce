#pragma once
// PlayerShoot: the hero's ranged attack. Key E (or the on-screen button's Fire) spawns `projectile` at
// `hand` along the hero's facing, at most once every `cooldown` seconds, and only while the hero is on
// screen, alive and the game is on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class Transform;
}

class PlayerShoot : public engine::Component {
  public:
    engine::Template projectile;          // the prefab carrying playerExplosion
    engine::Ref<engine::Transform> hand;  // spawn point
    float cooldown = 1.0f;                // s between two shots, game time

    void Update() override;
    // The on-screen button binds to it by name.
    void Fire();

    static void Reflect(engine::TypeBuilder<PlayerShoot>& t);

  private:
    double lastShot_ = -1e9;  // game time of the last shot
};
