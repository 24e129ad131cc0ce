/*
 * Copies the unscaled capsule fields into a ColliderShape and exposes them to reflection. The
 * direction is passed on as set; Collider::bounds and MakeKey clamp it to 0..2.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/reflect/TypeBuilder.h"

namespace engine {

ColliderShape CapsuleCollider::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.base<Collider>()
        .field<&CapsuleCollider::radius>("radius")
        .field<&CapsuleCollider::height>("height")
        .field<&CapsuleCollider::direction>("direction");
}

}  // namespace engine
