#pragma once
// AnimatorStateInfo: a snapshot of the state a layer plays (Animator::CurrentState / NextState).
#include <string_view>

#include "engine/anim/ControllerData.h"

namespace engine {

struct AnimatorStateInfo {
    bool valid =
        false;  // false for "no state": a layer that does not exist, or NextState outside a transition
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime =
        0.0f;             // 0..1 over one play of the clip; whole cycles of a loop in the integer part
    float length = 0.0f;  // seconds of clip at speed 1
    float speed = 1.0f;
    bool loop = false;

    // True for the state's short name ("A") or its full path ("Combo/A").
    bool IsName(std::string_view name) const {
        if (!valid) return false;
        int h = AnimNameHash(name);
        return h == shortNameHash || h == fullPathHash;
    }
};

}  // namespace engine
