/*
 * Spawns the hero's projectile on a key press or a button call. Both ways go through Fire, which
 * holds all the checks, so they share one cooldown.
 */
#include "game/streetfight/PlayerShoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchControls.h"
#include "engine/time/Time.h"
#include "game/streetfight/GMScript.h"
#include "game/streetfight/StreetPlayerHealth.h"

void PlayerShoot::Update() {
    if (engine::TouchControls::GetKeyDown(engine::KeyCode::E)) Fire();
}

void PlayerShoot::Fire() {
    if (!gameObject()->activeInHierarchy() || !GMScript::instance->isGame) return;
    // A hero without a StreetPlayerHealth counts as alive.
    if (auto* health = GetComponent<StreetPlayerHealth>(); health && health->dead()) return;
    // The start value of -1e9 lets the first shot through; with a cooldown of 1, a shot at 10.0
    // blocks one at 10.5 but not one at 11.0.
    if (engine::Time::time - lastShot_ < cooldown) return;
    lastShot_ = engine::Time::time;
    // Level with the hand, along where the hero faces.
    engine::Vector3 facing = transform()->forward();
    facing.y = 0.0f;
    const engine::Vector3 at = hand ? hand->position() : transform()->position();
    engine::Instantiate(projectile, at, engine::Quaternion::LookRotation(facing.normalized()));
}

void PlayerShoot::Reflect(engine::TypeBuilder<PlayerShoot>& t) {
    t.field<&PlayerShoot::projectile>("projectile")
        .field<&PlayerShoot::hand>("hand")
        .field<&PlayerShoot::cooldown>("cooldown")
        .method<&PlayerShoot::Fire>("Fire");
}
