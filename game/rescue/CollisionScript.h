#pragma once
// CollisionScript: an accident car. Traffic cars hitting it start its effects; the crash sound plays
// once, the first time `otherCar` comes within 7 units.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
}

class CollisionScript : public engine::Component {
  public:
    engine::List<engine::Ref<engine::GameObject>> particels;
    engine::Ref<engine::GameObject> otherCar;

  private:
    bool onetime = false;
    float distance = 0.0f;

  public:
    engine::AudioClip crashSound;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<CollisionScript>& t);
};
