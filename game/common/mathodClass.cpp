/*
 * Walks a transform tree level by level through a first-in, first-out queue, so nodes near the
 * root are compared before deeper ones and a null root finds nothing.
 */
#include "game/common/mathodClass.h"

#include <deque>

#include "engine/core/GameObject.h"

engine::Transform* mathodClass::FindDeepChild(engine::Transform* aParent, const std::string& aName) {
    if (!aParent) return nullptr;
    std::deque<engine::Transform*> queue{aParent};
    while (!queue.empty()) {
        engine::Transform* c = queue.front();
        queue.pop_front();
        if (c->gameObject()->name() == aName) return c;
        for (engine::Transform* child : c->children()) queue.push_back(child);
    }
    return nullptr;
}
