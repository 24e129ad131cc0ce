#pragma once
// cylinderScript: the pick-up zone at a victim. The hero walking in (not flying) starts the pick-up
// fade; the zone then removes itself and the minimap marker that led to it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
}

class cylinderScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ObjectToHide;
    engine::Ref<engine::GameObject> maniMapObjects;

    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<cylinderScript>& t);
};
