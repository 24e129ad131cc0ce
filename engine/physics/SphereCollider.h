#pragma once
// SphereCollider: a sphere of `radius` (local units) around Collider::center. Under a non-uniform
// scale the largest axis scale applies.
#include "engine/physics/Collider.h"

namespace engine {

template <class T>
class TypeBuilder;

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    ColliderShape LocalShape() const override;
    static void Reflect(TypeBuilder<SphereCollider>& t);
};

}  // namespace engine
