#pragma once
// Rigidbody: puts its object (and the colliders on it and on its children) under the physics
// simulation. Added and removed at run time; fields are read at the start of every fixed step.
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class PhysicsWorld;
template <class T>
class TypeBuilder;

// How AddForce reads its vector: Force (newtons) and Acceleration (m/s²) act over the next fixed
// step; Impulse (N·s) and VelocityChange (m/s) change the velocity at once, at the next step.
enum class ForceMode { Force = 0, Acceleration = 1, Impulse = 2, VelocityChange = 3 };

// Bits of Rigidbody::constraints: world axes the body may not move along or turn about.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 0,
    kFreezePositionY = 1 << 1,
    kFreezePositionZ = 1 << 2,
    kFreezeRotationX = 1 << 3,
    kFreezeRotationY = 1 << 4,
    kFreezeRotationZ = 1 << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public Component {
  public:
    ~Rigidbody() override;

    float mass = 1.0f;  // kg; values below 1e-4 are raised to it
    bool useGravity = true;
    bool isKinematic = false;  // moved only by its Transform / MovePosition, pushes dynamic bodies
    // Damping, 1/s: each step scales the velocity by 1 / (1 + drag · dt); terminal falling speed is about
    // g / drag. 0 is none.
    float drag = 0.0f;
    float angularDrag = 0.05f;      // the same for spin
    bool freezeRotation = false;    // shorthand for kFreezeRotation: upright characters stay upright
    int constraints = kFreezeNone;  // RigidbodyConstraints bits, combined with freezeRotation

    // World-space velocity (m/s) and spin (rad/s). They read the simulated values as of the last step;
    // an assignment replaces the simulated value at the start of the next step.
    Vector3 velocity;
    Vector3 angularVelocity;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `position` with `force` falling off linearly to 0 at `radius`, as an explosion
    // does; `upwardsModifier` puts the apparent centre that many metres lower, for a more upward throw.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // Kinematic: moves there during the next step, pushing what is in the way. Dynamic: teleports
    // there at the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    Vector3 position() const;
    Quaternion rotation() const;
    // Sleep is the resting state the simulation puts still bodies in; forces and contacts wake them.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // Effective RigidbodyConstraints bits: `constraints` plus freezeRotation.
    int EffectiveConstraints() const { return constraints | (freezeRotation ? kFreezeRotation : 0); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<Rigidbody>& t);

  private:
    friend class PhysicsWorld;
    friend class Collider;
    PhysicsWorld* physics_ = nullptr;  // the world simulating this body, while enabled
    std::size_t slot_ = 0;
    // Queued for the next step.
    Vector3 pendingForce_;                  // N
    Vector3 pendingImpulse_;                // N·s
    Vector3 pendingTorque_;                 // N·m
    Vector3 pendingAngularImpulse_;         // N·m·s, turned into spin through the inertia
    Vector3 pendingAngularAcceleration_;    // rad/s², over the step
    Vector3 pendingAngularVelocityChange_;  // rad/s
    Vector3 movePosition_;
    Quaternion moveRotation_;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    int sleepRequest_ = 0;  // 1 wake up, -1 sleep
    // What the world last wrote into velocity / angularVelocity: a difference is an assignment.
    Vector3 syncedVelocity_;
    Vector3 syncedAngularVelocity_;
    bool sleeping_ = false;
};

}  // namespace engine
