#pragma once
// enemyName: an enemy and its distance to the hero, while the hero picks a target.
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

struct enemyName {
    engine::Ref<engine::GameObject> enemy;
    float distance = 0.0f;
};
