/*
 * Turns a wanted walking velocity into motion through the object's Rigidbody or, failing that, its
 * Transform, and passes the walk state to its Animator. Nothing is kept between calls, so the
 * components are looked up each time.
 */
#include "engine/controllers/GroundMotion.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace engine::controllers {

namespace {
Rigidbody* DynamicBody(Component& self) {
    Rigidbody* body = self.GetComponent<Rigidbody>();
    // Null also stands for a disabled or kinematic body: DriveHorizontal then moves the Transform
    // instead, and StopHorizontal does nothing.
    return body && body->enabled && !body->isKinematic ? body : nullptr;
}
}  // namespace

void DriveHorizontal(Component& self, const Vector3& velocity) {
    if (Rigidbody* body = DynamicBody(self)) {
        body->velocity = {velocity.x, body->velocity.y, velocity.z};
    } else {
        self.transform()->Translate(velocity * Time::deltaTime, Space::World);
    }
}

void StopHorizontal(Component& self) {
    if (Rigidbody* body = DynamicBody(self)) body->velocity = {0.0f, body->velocity.y, 0.0f};
}

void SetWalkParameters(Component& self, const std::string& speedFloat, float speed,
                       const std::string& walkBool, bool walking) {
    Animator* animator = self.GetComponent<Animator>();
    if (!animator) return;
    if (!speedFloat.empty()) animator->SetFloat(speedFloat, speed);
    if (!walkBool.empty()) animator->SetBool(walkBool, walking);
}

}  // namespace engine::controllers
