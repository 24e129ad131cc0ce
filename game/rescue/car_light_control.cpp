#include "game/rescue/car_light_control.h"

#include "engine/input/TouchControls.h"
#include "engine/render/ParticleSystem.h"

void car_light_control::Start() {
    light = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    interior_light = light;
    light->enabled = false;
}

void car_light_control::Update() {
    using engine::KeyCode;
    using engine::TouchControls;
    if (TouchControls::GetKeyDown(KeyCode::Q) && !interior_light_bool) light->enabled = !light->enabled;
    if (TouchControls::GetKeyDown(KeyCode::T) && interior_light_bool) light->enabled = !light->enabled;
}

void car_light_control::Reflect(engine::TypeBuilder<car_light_control>& t) {
    t.field<&car_light_control::light>("light")
        .field<&car_light_control::interior_light>("interior_light")
        .field<&car_light_control::interior_light_bool>("interior_light_bool");
}
