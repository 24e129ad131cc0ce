#pragma once
// ProjectileObjectRotation: keeps a projectile's model pointed at a reference transform, every frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class Transform;
}

class ProjectileObjectRotation : public engine::Component {
  public:
    engine::Ref<engine::Transform> refrenceTransforms;

    void Update() override;

    static void Reflect(engine::TypeBuilder<ProjectileObjectRotation>& t);
};
