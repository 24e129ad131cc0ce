#include "engine/controllers/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

namespace engine {

void FollowCamera::Reflect(TypeBuilder<FollowCamera>& t) {
    t.field<&FollowCamera::target>("target")
        .field<&FollowCamera::defaultDistance>("defaultDistance")
        .field<&FollowCamera::height>("height")
        .field<&FollowCamera::pitch>("pitch")
        .field<&FollowCamera::smoothing>("smoothing")
        .field<&FollowCamera::turnSpeed>("turnSpeed")
        .field<&FollowCamera::wallMargin>("wallMargin")
        .field<&FollowCamera::minDistance>("minDistance")
        .method<&FollowCamera::distance>("distance")
        .method<&FollowCamera::yaw>("yaw");
}

void FollowCamera::OnEnable() {
    // The next LateUpdate snaps behind the target: after a teleport or a cut the view starts clean.
    followed_.reset();
}

void FollowCamera::LateUpdate() {
    Transform* t = target.get();
    if (!t) return;

    const Vector3 goal = t->position() + Vector3::up() * height;
    const bool snap = followed_ != target || smoothing <= 0.0f;
    if (followed_ != target) {
        yaw_ = t->eulerAngles().y;
        followed_ = target;
    }
    // Pointer axes are deltas per frame already: no frame-time scaling.
    yaw_ = std::fmod(yaw_ + TouchControls::GetAxis("Mouse X") * turnSpeed, 360.0f);

    // Frame-rate independent easing: the gap shrinks by e^-smoothing per second.
    const float k = snap ? 1.0f : 1.0f - std::exp(-smoothing * Time::deltaTime);
    focus_ = snap ? goal : Vector3::LerpUnclamped(focus_, goal, k);

    const Quaternion rotation = Quaternion::Euler(pitch, yaw_, 0.0f);
    const Vector3 back = rotation * Vector3::back();
    const float wanted = std::max(defaultDistance, 0.0f);
    const float room = Clearance(focus_, back, wanted);
    // In at once (the wall must never come between), back out smoothly (no pop when it is passed).
    distance_ = (snap || room < distance_) ? room : distance_ + (room - distance_) * k;
    transform()->SetPositionAndRotation(focus_ + back * distance_, rotation);
}

float FollowCamera::Clearance(const Vector3& from, const Vector3& back, float wanted) const {
    const Transform* followedTransform = target.get();
    for (const RaycastHit& hit : Physics::RaycastAll(from, back, wanted + wallMargin, Physics::kAllLayers,
                                                     QueryTriggerInteraction::Ignore)) {
        const Transform* at = hit.transform();
        // The hero's body and limbs are round the look point: they are not walls.
        if (at && followedTransform && (at == followedTransform || at->IsChildOf(followedTransform)))
            continue;
        return std::clamp(hit.distance - wallMargin, std::min(minDistance, wanted), wanted);
    }
    return wanted;
}

}  // namespace engine
