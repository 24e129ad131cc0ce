/*
 * Walks a figure round a rectangular loop at a steady speed. Update adds to the distance walked,
 * At turns the total distance into a point and heading on the loop, and Apply adds the step bob
 * and writes the transform. Start applies the pose once, so the figure stands on its loop before
 * the first Update.
 */
#include "game/common/PedestrianWalker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

using engine::Vector3;

namespace {
constexpr float kStride = 0.7f;  // m a step
constexpr float kBob = 0.03f;    // m up at mid-step
constexpr float kPi = 3.14159265f;
}  // namespace

float PedestrianWalker::perimeter() const {
    return 2.0f * (std::fabs(loopMax.x - loopMin.x) + std::fabs(loopMax.z - loopMin.z));
}

// On a loop 10 by 5, a distance of 12 lies 2 m up the east side, heading 0. Clockwise it becomes
// 30 - 12 = 18, which is 3 m along the north side from the east corner, and the heading 270 turns
// to 90.
PedestrianWalker::Pose PedestrianWalker::At(float distance) const {
    const float w = std::fabs(loopMax.x - loopMin.x), d = std::fabs(loopMax.z - loopMin.z);
    const float x0 = std::fmin(loopMin.x, loopMax.x), z0 = std::fmin(loopMin.z, loopMax.z);
    const float total = 2.0f * (w + d);
    const float y = loopMin.y;
    // A loop without extent returns its corner here, before fmod would divide by zero.
    if (total <= 0.0f) return {{x0, y, z0}, 0.0f};
    float s = std::fmod(distance, total);
    // fmod keeps the sign of the distance, so a negative start or speed is brought back into the
    // loop here.
    if (s < 0.0f) s += total;
    if (clockwise) s = total - s;  // the same corners, walked the other way round
    // Anticlockwise from the south-west corner: east, north, west, south.
    Pose p;
    if (s < w) {
        p = {{x0 + s, y, z0}, 90.0f};
    } else if (s < w + d) {
        p = {{x0 + w, y, z0 + (s - w)}, 0.0f};
    } else if (s < 2.0f * w + d) {
        p = {{x0 + w - (s - w - d), y, z0 + d}, 270.0f};
    } else {
        p = {{x0, y, z0 + d - (s - 2.0f * w - d)}, 180.0f};
    }
    if (clockwise) p.heading = std::fmod(p.heading + 180.0f, 360.0f);
    return p;
}

void PedestrianWalker::Start() {
    Apply();
}

void PedestrianWalker::Update() {
    walked_ += speed * engine::Time::deltaTime;
    Apply();
}

void PedestrianWalker::Apply() {
    const float distance = startDistance + walked_;
    Pose p = At(distance);
    // The absolute sine gives one rise per 0.7 m step: 0.03 m up at 0.35 m, back down at 0.7 m.
    p.position.y += kBob * std::fabs(std::sin(distance / kStride * kPi));
    transform()->SetPositionAndRotation(p.position, engine::Quaternion::Euler({0.0f, p.heading, 0.0f}));
}

void PedestrianWalker::Reflect(engine::TypeBuilder<PedestrianWalker>& t) {
    t.field<&PedestrianWalker::loopMin>("loopMin")
        .field<&PedestrianWalker::loopMax>("loopMax")
        .field<&PedestrianWalker::speed>("speed")
        .field<&PedestrianWalker::startDistance>("startDistance")
        .field<&PedestrianWalker::clockwise>("clockwise");
}
