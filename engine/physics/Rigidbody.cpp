/*
 * Collects what game code asks of a body and holds it for PhysicsWorld, a friend class, to pick up
 * at the next step. Forces and torques add up in pending fields, while move targets and sleep
 * requests keep only the latest call. Nothing here writes velocity or the Transform, so position()
 * and rotation() don't show a queued move. Enabling registers the body with PhysicsWorld;
 * disabling or destroying it takes it out.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

Rigidbody::~Rigidbody() {
    // physics_ starts out null, so a body that was never enabled has nothing to leave.
    if (physics_) physics_->Remove(this);
}

void Rigidbody::OnEnable() {
    gameObject()->world()->EnsureSystem<PhysicsWorld>().Add(this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->Remove(this);
}

void Rigidbody::OnDestroy() {
    if (physics_) physics_->Remove(this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Scaling by mass turns the two mass-independent modes into N and N·s: at mass 2, an
    // Acceleration of 3 queues 6 N. The floor keeps a zero or negative mass from cancelling or
    // reversing the push.
    float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += force * m;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingImpulse_ += force * m;
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            // Kept in its own field, as no inertia is at hand here to turn it into a torque.
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            pendingAngularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocityChange_ += torque;
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vector3 centre = position - Vector3(0.0f, upwardsModifier, 0.0f);
    Vector3 away = transform()->position() - centre;
    float distance = away.magnitude();
    if (radius > 0.0f && distance > radius) return;
    // With force 100 and radius 10, a body 4 m away gets 60. A radius of 0 or less means no cutoff
    // and no falloff.
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Right at the centre there is no direction to push in: straight up.
    Vector3 dir = distance > 1e-5f ? away / distance : Vector3::up();
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& r) {
    moveRotation_ = r;
    hasMoveRotation_ = true;
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}
Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

bool Rigidbody::IsSleeping() const {
    return sleeping_;
}

void Rigidbody::WakeUp() {
    sleepRequest_ = 1;
    sleeping_ = false;
}

void Rigidbody::Sleep() {
    // sleeping_ is left alone, so IsSleeping() doesn't change at once as it does after WakeUp().
    sleepRequest_ = -1;
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.field<&Rigidbody::mass>("mass")
        .field<&Rigidbody::useGravity>("useGravity")
        .field<&Rigidbody::isKinematic>("isKinematic")
        .field<&Rigidbody::drag>("drag")
        .field<&Rigidbody::angularDrag>("angularDrag")
        .field<&Rigidbody::freezeRotation>("freezeRotation")
        .field<&Rigidbody::constraints>("constraints")
        .field<&Rigidbody::velocity>("velocity")
        .field<&Rigidbody::angularVelocity>("angularVelocity")
        .method<&Rigidbody::WakeUp>("WakeUp")
        .method<&Rigidbody::Sleep>("Sleep")
        .method<&Rigidbody::IsSleeping>("IsSleeping");
}

}  // namespace engine
