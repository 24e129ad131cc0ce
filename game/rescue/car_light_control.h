#pragma once
// car_light_control: a car's light, switched by key: Q for the head lights, T for the interior light
// (interior_light_bool says which this one is). The light is the glow effect (a ParticleSystem) on
// this component's own object; it starts off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class ParticleSystem;
}

class car_light_control : public engine::Component {
  private:
    engine::Ref<engine::ParticleSystem> light;
    engine::Ref<engine::ParticleSystem> interior_light;

  public:
    bool interior_light_bool = false;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<car_light_control>& t);
};
