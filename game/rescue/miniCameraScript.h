#pragma once
// miniCameraScript: keeps the map camera above the hero. After every frame's updates it stands over
// MiniMapTarget at its own height and takes the target's heading, keeping its own tilt and roll, so the
// map turns with the hero. Disabled in the scene until the mission manager enables it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class Transform;
}

class miniCameraScript : public engine::Component {
  public:
    engine::Ref<engine::Transform> MiniMapTarget;

    void Start() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<miniCameraScript>& t);
};
