#pragma once
// RaycastHit: the first (or each) collider a ray or sphere cast met. Pointers are valid this frame.
#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;          // world
    Vector3 normal;         // unit surface normal at `point`, facing the ray
    float distance = 0.0f;  // metres from the ray origin (for a sphere cast, travel of the sphere's centre)

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;  // the hit collider's body, or null for static geometry
};

}  // namespace engine
