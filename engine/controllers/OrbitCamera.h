#pragma once
// OrbitCamera: goes on the camera object and circles a followed target. "Mouse X" turns it round the
// target, "Mouse Y" tilts it (within minPitch..maxPitch), "Mouse ScrollWheel" zooms (within
// minDistance..maxDistance). The point it looks at, `height` above the target, follows the target
// smoothly; the camera sits `distance` behind that point along its view. It runs in LateUpdate, after
// the hero has moved. It starts disabled: the game sets the target and enables it when play starts.
// With no target it leaves the camera alone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Transform;
template <class T>
class TypeBuilder;

class OrbitCamera final : public Component {
  public:
    OrbitCamera();

    Ref<Transform> target;
    float distance = 6.0f;          // m from the look point
    float minDistance = 4.0f;       // m: any closer and the hero fills the view, the camera enters walls
    float maxDistance = 14.0f;      // m: any farther and he is a speck at 720 p
    float height = 1.5f;            // m above the target's position: the point looked at
    float xSpeed = 4.0f;            // degrees of yaw per unit of "Mouse X"
    float ySpeed = 2.0f;            // degrees of pitch per unit of "Mouse Y" (dragging up tilts the view up)
    float zoomSpeed = 5.0f;         // m per unit of "Mouse ScrollWheel" (up comes closer): 0.5 m a notch
    float minPitch = -20.0f;        // degrees; positive looks down on the target, negative up at it
    float maxPitch = 80.0f;         // degrees
    float followSharpness = 10.0f;  // 1/s: how fast the look point catches the target; 0 or less: at once

    float yaw() const { return yaw_; }      // degrees
    float pitch() const { return pitch_; }  // degrees
    // The point the camera looks at (it trails the target by the follow smoothing).
    Vector3 focus() const { return focus_; }
    // Puts the look point on the target now, skipping the smoothing (after a teleport).
    void Snap();

    void OnEnable() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<OrbitCamera>& t);

  private:
    void Place();

    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    Vector3 focus_;
    Ref<Transform> followed_;  // the target the look point last snapped to: a new target snaps again
};

}  // namespace engine
