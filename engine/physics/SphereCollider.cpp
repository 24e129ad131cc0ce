/*
 * Describes a sphere by its kind and unscaled local radius, and reflects that radius on top of
 * Collider's own registration.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/reflect/TypeBuilder.h"

namespace engine {

ColliderShape SphereCollider::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.base<Collider>().field<&SphereCollider::radius>("radius");
}

}  // namespace engine
