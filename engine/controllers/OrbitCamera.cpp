/*
 * Keeps a camera on a sphere round a smoothed look point. LateUpdate turns pointer deltas into
 * yaw, pitch and distance, brings focus_ toward the target, then lets Place derive the camera's
 * position and rotation from those values. OnEnable takes the angles from the current view and
 * clears followed_, which makes the next LateUpdate with a target jump straight to it.
 */
#include "engine/controllers/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchControls.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

namespace engine {

OrbitCamera::OrbitCamera() {
    enabled = false;
}

void OrbitCamera::Reflect(TypeBuilder<OrbitCamera>& t) {
    t.field<&OrbitCamera::target>("target")
        .field<&OrbitCamera::distance>("distance")
        .field<&OrbitCamera::minDistance>("minDistance")
        .field<&OrbitCamera::maxDistance>("maxDistance")
        .field<&OrbitCamera::height>("height")
        .field<&OrbitCamera::xSpeed>("xSpeed")
        .field<&OrbitCamera::ySpeed>("ySpeed")
        .field<&OrbitCamera::zoomSpeed>("zoomSpeed")
        .field<&OrbitCamera::minPitch>("minPitch")
        .field<&OrbitCamera::maxPitch>("maxPitch")
        .field<&OrbitCamera::followSharpness>("followSharpness")
        .method<&OrbitCamera::yaw>("yaw")
        .method<&OrbitCamera::pitch>("pitch")
        .method<&OrbitCamera::Snap>("Snap");
}

void OrbitCamera::OnEnable() {
    // Carry on from where the camera already looks, so enabling it does not jerk the view.
    Vector3 e = transform()->eulerAngles();
    yaw_ = e.y;
    // An angle above 180 is an upward tilt: 350 becomes -10. Left at 350, the clamp in LateUpdate
    // would throw the view to the upper pitch limit.
    pitch_ = e.x > 180.0f ? e.x - 360.0f : e.x;
    followed_.reset();
}

void OrbitCamera::LateUpdate() {
    Transform* t = target.get();
    if (!t) return;

    // Pointer axes are deltas per frame already: no frame-time scaling.
    yaw_ = std::fmod(yaw_ + TouchControls::GetAxis("Mouse X") * xSpeed, 360.0f);
    // Sorted first, because std::clamp is undefined when its low bound exceeds its high one.
    float lo = std::min(minPitch, maxPitch), hi = std::max(minPitch, maxPitch);
    pitch_ = std::clamp(pitch_ - TouchControls::GetAxis("Mouse Y") * ySpeed, lo, hi);
    float closest = std::max(0.0f, std::min(minDistance, maxDistance)),
          farthest = std::max(minDistance, maxDistance);
    // At distance 6 and zoomSpeed 5, a scroll of 0.1 gives 5.5.
    distance =
        std::clamp(distance - TouchControls::GetAxis("Mouse ScrollWheel") * zoomSpeed, closest, farthest);

    Vector3 goal = t->position() + Vector3::up() * height;
    if (followed_ != target || followSharpness <= 0.0f) {
        // A new target (or the first frame) snaps: no swoop across the level.
        focus_ = goal;
        followed_ = target;
    } else {
        // Frame-rate independent easing: the gap shrinks by e^-sharpness per second.
        float k = 1.0f - std::exp(-followSharpness * Time::deltaTime);
        focus_ = Vector3::LerpUnclamped(focus_, goal, k);
    }
    Place();
}

void OrbitCamera::Snap() {
    Transform* t = target.get();
    if (!t) return;
    focus_ = t->position() + Vector3::up() * height;
    // Recorded so that the next LateUpdate treats the target as known and eases on from here.
    followed_ = target;
    Place();
}

void OrbitCamera::Place() {
    Quaternion rotation = Quaternion::Euler(pitch_, yaw_, 0.0f);
    // Stepping back from focus_ along the camera's own view keeps the look point centred at any
    // yaw and pitch.
    transform()->SetPositionAndRotation(focus_ - rotation * Vector3::forward() * distance, rotation);
}

}  // namespace engine
