#pragma once
// EnemyRoll: the gang fighters in the world (objects tagged "Enemy" with an EnemyHealth), for the
// presentation pieces that look at every fighter each frame (the fight camera, the nameplates). A walk
// over every object of the city each frame cost more than those pieces draw, so the roll walks the
// world only when a fighter has come to life since (EnemyHealth::Start calls Invalidate) or in another
// world, and in between hands out what it found. Fighters destroyed since read as null refs; inactive
// ones are on it too: callers check activeInHierarchy and health.
#include <vector>

#include "engine/core/Ref.h"

class EnemyHealth;
namespace engine {
class World;
}  // namespace engine

class EnemyRoll {
  public:
    static const std::vector<engine::Ref<EnemyHealth>>& Get();
    // The next Get walks the world again.
    static void Invalidate() { stale_ = true; }

  private:
    static inline std::vector<engine::Ref<EnemyHealth>> found_;
    static inline const engine::World* world_ = nullptr;
    static inline bool stale_ = true;
};
