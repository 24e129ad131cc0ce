#pragma once
#include <string>

#include "engine/core/Transform.h"

// Shared helpers of the game's components.
class mathodClass {
public:
    // Breadth-first search of aParent's hierarchy for an object named exactly aName. aParent itself is
    // tested first, inactive objects are searched too, and the shallowest match (then the first in
    // sibling order) wins. Null when nothing matches.
    static engine::Transform* FindDeepChild(engine::Transform* aParent, const std::string& aName);
};
