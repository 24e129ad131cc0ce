#pragma once
// car_light_control: a car's light, switched by key: Q for the head lights, T for the interior light
// (interior_light_bool says which this one is). The light is the Light component on this component's own
// object; it starts off. On an object without a Light the keys do nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class Light;
}

class car_light_control : public engine::Component {
  private:
    // Both are the object's own Light; the key picked by interior_light_bool switches it.
    engine::Ref<engine::Light> light;
    engine::Ref<engine::Light> interior_light;

  public:
    bool interior_light_bool = false;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<car_light_control>& t);
};
