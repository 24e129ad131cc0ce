#pragma once
// BoxCollider: a box of `size` (full edge lengths, local units) around Collider::center.
#include "engine/physics/Collider.h"

namespace engine {

template <class T>
class TypeBuilder;

class BoxCollider : public Collider {
  public:
    Vector3 size = Vector3::one();

    ColliderShape LocalShape() const override;
    static void Reflect(TypeBuilder<BoxCollider>& t);
};

}  // namespace engine
