/*
 * Ties a collider's lifetime to the PhysicsWorld that simulates it and answers geometric questions
 * from the live Transform. OnEnable registers it; OnDisable, OnDestroy and the destructor each
 * unregister it if physics_ is still set, and Remove clears that pointer, so whichever runs first
 * does the work.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

Collider::~Collider() {
    if (physics_) physics_->Remove(this);
}

void Collider::OnEnable() {
    gameObject()->world()->EnsureSystem<PhysicsWorld>().Add(this);
}

void Collider::OnDisable() {
    if (physics_) physics_->Remove(this);
}

void Collider::OnDestroy() {
    if (physics_) physics_->Remove(this);
}

// Searches upwards from this object, so the nearest body wins; a Rigidbody whose physics_ is null
// is passed over.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->physics_) return rb;
    return nullptr;
}

// Repeats the scaling rules of MakeKey in the physics world, so a change to one belongs in the
// other.
Bounds Collider::bounds() const {
    const Transform* t = transform();
    ColliderShape s = LocalShape();
    Vector3 sc = t->lossyScale();
    sc = {std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)};
    Quaternion r = t->rotation();
    Vector3 c = t->TransformPoint(center);
    Vector3 axes[3] = {r * Vector3::right(), r * Vector3::up(), r * Vector3::forward()};
    Vector3 extents;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 half =
                Vector3::Scale({std::fabs(s.size.x), std::fabs(s.size.y), std::fabs(s.size.z)}, sc) * 0.5f;
            float h[3] = {half.x, half.y, half.z};
            // Projects the rotated box on the world axes: half-sizes (1, 1, 1) turned 45 degrees
            // about y reach 0.707 + 0.707 = 1.414 along x.
            for (int i = 0; i < 3; ++i)
                extents += Vector3(std::fabs(axes[i].x), std::fabs(axes[i].y), std::fabs(axes[i].z)) * h[i];
            break;
        }
        case ColliderShape::Kind::Sphere: {
            float radius = std::fabs(s.radius) * std::max(sc.x, std::max(sc.y, sc.z));
            extents = {radius, radius, radius};
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int d = std::clamp(s.direction, 0, 2);
            float scales[3] = {sc.x, sc.y, sc.z};
            float radial = std::max(scales[(d + 1) % 3], scales[(d + 2) % 3]);
            float radius = std::fabs(s.radius) * radial;
            // Half the segment between the cap centres: height 2 and radius 0.5 give 1 - 0.5 =
            // 0.5, and an upright capsule's extents become (0.5, 1, 0.5).
            float half = std::max(std::fabs(s.height) * scales[d] * 0.5f - radius, 0.0f);
            Vector3 a = axes[d] * half;
            extents =
                Vector3(std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)) + Vector3(radius, radius, radius);
            break;
        }
    }
    Bounds b;
    b.center = c;
    b.extents = extents;
    return b;
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.field<&Collider::isTrigger>("isTrigger").field<&Collider::center>("center");
}

}  // namespace engine
