#pragma once
// level5ManScript: a victim caught in a blast 1 s after the level starts; his pick-up zone appears 1 s
// after that.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
}

class level5ManScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> particle;  // the blast: an effect with at least two child effects
    engine::Ref<engine::GameObject> cylinder;

    void Start() override;
    void ManDown();
    void ActiveCylinder();

    static void Reflect(engine::TypeBuilder<level5ManScript>& t);
};
