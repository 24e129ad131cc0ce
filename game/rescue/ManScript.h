#pragma once
// ManScript: a pedestrian who falls when a traffic car hits him; his pick-up zone appears and the
// accident cars lose their rigid bodies 5 s later so they come to rest.
#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
}

class ManScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> cylinder;
    engine::List<engine::Ref<engine::GameObject>> cars;

    void OnTriggerEnter(engine::Collider* other) override;
    void DestroyRigidbodyOnCars();

    static void Reflect(engine::TypeBuilder<ManScript>& t);
};
