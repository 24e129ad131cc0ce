/*
 * Keeps one shared list of enemies and refills it from a full world walk only when it is marked
 * stale or the current world differs from the one last walked.
 */
#include "game/combat/EnemyRoll.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/combat/EnemyHealth.h"

const std::vector<engine::Ref<EnemyHealth>>& EnemyRoll::Get() {
    const engine::World* world = engine::World::Current();
    if (stale_ || world != world_) {
        static const std::string kEnemy = "Enemy";
        found_.clear();
        if (world)
            world->ForEachObject([](engine::GameObject* go) {
                if (!go->CompareTag(kEnemy)) return;
                if (EnemyHealth* h = go->GetComponent<EnemyHealth>()) found_.emplace_back(h);
            });
        // Recorded even when null, so without a world the empty list is kept too.
        world_ = world;
        stale_ = false;
    }
    return found_;
}
