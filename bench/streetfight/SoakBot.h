#pragma once
// SoakBot: plays the street hero with his own controls, one decision a frame. It walks him along the
// navigation mesh toward the nearest live enemy of the registry (or to a health pickup lying near, when he
// is low or between waves), setting the on-screen stick's axes against the main camera the way a thumb would, and
// within reach turns to face him and punches (G). Now and then he fires (E) at an enemy ahead that is
// not yet in reach. Parked cars stand on the walkable mesh: when he makes no headway he steps round.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class StreetPlayerHealth;

class SoakBot {
  public:
    struct Tuning {
        // m, hero root to enemy root: stand and strike inside it. The gang stops chasing inside 1.5 m and
        // the punch reaches a fighter 1 m away: from 1.1 m on he missed most blows (measured).
        float reach = 1.0f;
        float pickupHealth = 0.5f;   // fraction of full health below which he goes for a pickup
        float pickupRange = 30.0f;   // m: a pickup farther than this is not worth the walk
        float shotRange = 8.0f;      // m: fire at an enemy ahead closer than this (and out of reach)
        float shotEvery = 2.5f;      // s of game time between two shots
        float repathEvery = 0.25f;   // s of game time between two path queries
    };

    explicit SoakBot(Tuning tuning) : tuning_(tuning) {}

    // One frame's decision, before the frame runs: the stick axes and at most one key press on the
    // touch-controls layer. Does nothing (stick let go) when there is no hero or the game is not on.
    void Drive();

    // Live enemies: registered, active and not fallen (their AI still on). Endless: only those of the current wave.
    static std::vector<engine::GameObject*> LiveEnemies();
    static StreetPlayerHealth* HeroHealth();

    // Counts for the report.
    std::int64_t presses() const { return presses_; }
    std::int64_t shots() const { return shots_; }
    std::int64_t pickupRuns() const { return pickupRuns_; }
    std::int64_t detours() const { return detours_; }

  private:
    engine::GameObject* NearestPickup(const engine::Vector3& from) const;
    // World direction to walk to reach `goal` from `from` (along the path's next corner), flat.
    engine::Vector3 Toward(const engine::Vector3& from, engine::GameObject* goal, const engine::Vector3& goalAt);
    void SetStick(const engine::Vector3& worldMove);
    // SetStick for a walk toward something, with a sideways detour when he makes no headway.
    void Walk(const engine::Vector3& at, engine::Vector3 direction);
    void Strike(engine::GameObject& hero, const engine::Vector3& toEnemy);

    Tuning tuning_;
    engine::NavMeshPath path_;
    engine::Ref<engine::GameObject> pathGoal_;
    engine::Ref<engine::Transform> camera_;  // the stick's camera, as the hero's reader finds it
    double pathAt_ = -1e9;  // game time of the last path query
    double shotAt_ = -1e9;
    bool wasGoingForPickup_ = false;
    bool walking_ = false;  // this frame's stick is a walk toward something
    double progressAt_ = -1e9;
    engine::Vector3 progressFrom_;
    engine::Vector3 detour_;
    double detourUntil_ = -1e9;
    int detourSide_ = 1;
    std::int64_t detours_ = 0;
    std::int64_t presses_ = 0, shots_ = 0, pickupRuns_ = 0;
};
