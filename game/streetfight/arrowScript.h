#pragma once
// arrowScript: the guidance arrow. It hovers at the hero, 0.3 units along world z from him at its own
// scene height, and turns its forward axis toward `target`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class arrowScript : public engine::Component {
  public:
    static inline engine::Ref<arrowScript> instance;

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> playerTransform;

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<arrowScript>& t);
};
