#pragma once
// LookAt: turns its object to face `target` after every frame's updates (nothing without a target), and
// shows the introduction panel on request.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class LookAt : public engine::Component {
  public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> IntroductionPanel;

    void LateUpdate() override;
    void ShowIntroductionPanel();

    static void Reflect(engine::TypeBuilder<LookAt>& t);
};
