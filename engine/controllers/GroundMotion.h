#pragma once
// What the two walking behaviours (WalkBehaviour, ThirdPersonCharacter) share once they know the
// velocity they want: driving the body or the Transform, and the walk's animator parameters.
#include <string>

#include "engine/core/Vector3.h"

namespace engine {

class Component;

namespace controllers {

// Walks `self`'s object at `velocity` (m/s, horizontal) for this frame: a live dynamic Rigidbody on the
// object gets it as its horizontal velocity, the vertical one left to gravity; otherwise the Transform
// moves by velocity × deltaTime.
void DriveHorizontal(Component& self, const Vector3& velocity);

// Stops a dynamic Rigidbody's horizontal motion (once, when the walk ends: a knock-back given while the
// hero stands keeps going).
void StopHorizontal(Component& self);

// Sets the named Animator parameters on `self`'s object (empty names are skipped).
void SetWalkParameters(Component& self, const std::string& speedFloat, float speed,
                       const std::string& walkBool, bool walking);

}  // namespace controllers
}  // namespace engine
