#pragma once
// Collision: what OnCollisionEnter receives, seen from the object being told. Every pointer is valid for
// the duration of the callback only; keep a Ref to hold on to anything.
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;            // world, midway between the two surfaces
    Vector3 normal;           // unit, from the other collider towards this one (the way this one is pushed)
    float separation = 0.0f;  // metres; negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    GameObject* gameObject = nullptr;  // the other object
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other's body, or null when the other is static
    Transform* transform = nullptr;    // the other's transform
    // The other body's velocity minus this one's just before they met (m/s): its length is the impact
    // speed, whichever side is asking.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
