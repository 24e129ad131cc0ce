#pragma once
// Helpers the movement behaviours share: which camera the stick is read against, the stick as a
// world direction, and turning toward a direction.
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Transform;

namespace controllers {

// `field` when set, else the active object tagged "MainCamera" (remembered in `found` until it goes or
// loses the tag), else null.
Transform* ResolveCamera(const Ref<Transform>& field, Ref<Transform>& found);

// The stick (h right, v forward) as a world direction: v along the camera's view, h along its right.
// With keepPitch false the view is flattened onto the ground, so looking down does not slow the walk.
// No camera: world axes. The length is the stick's, capped at 1.
Vector3 StickDirection(const Transform* camera, float h, float v, bool keepPitch);

// Turns `t` about world up toward the horizontal part of `direction`, by at most maxDeg degrees.
void TurnToward(Transform* t, const Vector3& direction, float maxDeg);

}  // namespace controllers
}  // namespace engine
