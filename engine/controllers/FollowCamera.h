#pragma once
// FollowCamera: goes on the main camera and follows the street hero from behind and above. It looks at
// the point `height` above the target's origin, from defaultDistance behind it, pitched `pitch` degrees
// down; "Mouse X" (the trackpad, the right stick) swings it round the hero, and it starts behind the
// hero's back each time it is enabled or given a new target. The look point follows the target with
// exponential smoothing at `smoothing` per second. A ray cast from the look point toward the camera
// against non-trigger colliders (the target's own, its limbs included, excepted) pulls the camera in to
// wallMargin before a wall at once; it eases back out at the same smoothing. It runs in LateUpdate, after the
// hero moved. The game uses four operations: enabled = true, enabled = false, target = t, and reads and
// writes defaultDistance. With no target it leaves the camera alone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Transform;
template <class T>
class TypeBuilder;

class FollowCamera final : public Component {
  public:
    Ref<Transform> target;
    float defaultDistance = 4.0f;  // m behind the look point, when no wall is in the way
    float height = 1.4f;           // m above the target's origin: the point looked at
    float pitch = 12.0f;           // degrees down
    float smoothing = 8.0f;    // 1/s: how fast the look point and the distance catch up; 0 or less: at once
    float turnSpeed = 4.0f;    // degrees of yaw per unit of "Mouse X"
    float wallMargin = 0.3f;   // m kept between the camera and a wall: the near plane stays out of it
    float minDistance = 0.5f;  // m: the closest a wall pulls the camera in

    // Distance from the look point now, after the wall pull and the smoothing (m).
    float distance() const { return distance_; }
    float yaw() const { return yaw_; }  // degrees
    Vector3 focus() const { return focus_; }

    void OnEnable() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<FollowCamera>& t);

  private:
    // Metres the camera may sit from `from` along `back` before a wall.
    float Clearance(const Vector3& from, const Vector3& back, float wanted) const;

    float yaw_ = 0.0f;
    float distance_ = 0.0f;
    Vector3 focus_;
    Ref<Transform> followed_;  // the target the look point last snapped to: a new target snaps again
};

}  // namespace engine
