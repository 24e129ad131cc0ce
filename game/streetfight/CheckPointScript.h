#pragma once
// CheckPointScript: the second fighting area's checkpoint. The manager hands it the area to open
// (`toActive`), the arrow's target and the hero after the first group of enemies has fallen; reaching
// it does nothing (by design: the arrow alone shows the way on).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
}

class CheckPointScript : public engine::Component {
  public:
    static inline engine::Ref<CheckPointScript> instance;

    engine::Ref<engine::GameObject> toActive;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> target;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<CheckPointScript>& t);
};
