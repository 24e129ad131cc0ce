#pragma once
// CapsuleCollider: a capsule along a local axis (`direction` 0 x, 1 y, 2 z) around Collider::center.
// `height` is the full length, end caps included; a height below 2 × radius makes a sphere.
#include "engine/physics/Collider.h"

namespace engine {

template <class T>
class TypeBuilder;

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape LocalShape() const override;
    static void Reflect(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace engine
