#pragma once
// Collider: the base of the physics shapes. A collider with no Rigidbody on its object or a parent is
// static (city geometry, walls, trigger volumes); one under a Rigidbody is part of that body.
// The public fields, the enabled flag and the object's Transform (scale included) are read by the physics
// world at the start of each fixed step and before each query, so a change made by game code takes
// effect then.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
template <class T>
class TypeBuilder;

// The shape a collider describes in its object's local space, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 size;         // box: full edge lengths
    float radius = 0.0f;  // sphere and capsule
    float height = 0.0f;  // capsule: full length along its axis, both end caps included
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
};

class Collider : public Component {
  public:
    ~Collider() override;

    // A trigger reports OnTriggerEnter and never pushes; switchable at run time.
    bool isTrigger = false;
    // Offset of the shape from the object's pivot, in local units (scaled with the object).
    Vector3 center;

    // The enabled Rigidbody on this object or the nearest parent that has one, or null (static).
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape at the object's current Transform.
    Bounds bounds() const;
    // The shape in local units; the physics world scales it by the object's lossy scale.
    virtual ColliderShape LocalShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<Collider>& t);

  private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;  // the world simulating this collider, while enabled
    std::size_t slot_ = 0;             // its entry there
};

}  // namespace engine
