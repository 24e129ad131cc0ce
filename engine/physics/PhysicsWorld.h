#pragma once
// PhysicsWorld: the runtime's rigid-body service. It owns the simulation and, each fixed step (0.02 s):
//   1. brings it up to date with the scene: colliders and bodies added, removed or changed, static and
//      kinematic objects (and dynamic ones moved by code) pushed from their Transforms;
//   2. steps it;
//   3. writes the pose and velocity of each moving dynamic body back to its Transform and Rigidbody;
//   4. delivers OnTriggerEnter / OnCollisionEnter for contacts that began in the step, after the step,
//      to the components of both objects, each call guarded.
// Components reach it with EnsureSystem<PhysicsWorld>() when they are enabled and leave it when they are
// disabled or destroyed. Game code uses the Physics queries rather than this class.
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public System {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float fixedDeltaTime) override;

    // Brings the simulation up to date with the scene without stepping (done before every query while
    // Physics::autoSyncTransforms is on).
    void SyncTransforms();

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);

    // What is being simulated, for tests and the console.
    int ColliderCount() const;
    int BodyCount() const;
    // Contact pairs touching after the last step.
    int TouchingPairCount() const;

  private:
    friend class Collider;
    friend class Rigidbody;
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
