/*
 * Hands the box's unscaled edge lengths to the physics code and exposes the field to reflection.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/reflect/TypeBuilder.h"

namespace engine {

ColliderShape BoxCollider::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    return s;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.base<Collider>().field<&BoxCollider::size>("size");
}

}  // namespace engine
