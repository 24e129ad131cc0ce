/*
 * Switches the Light on the component's own object by key: Start looks it up and turns it off,
 * then Update flips it.
 */
#include "game/rescue/car_light_control.h"

#include "engine/input/TouchControls.h"
#include "engine/render/Light.h"

void car_light_control::Start() {
    light = engine::Ref<engine::Light>(GetComponent<engine::Light>());
    interior_light = light;
    if (light) light->enabled = false;
}

void car_light_control::Update() {
    using engine::KeyCode;
    using engine::TouchControls;
    if (!light) return;
    // The two tests exclude each other through interior_light_bool, so Q and T pressed in the same
    // frame still flip the light only once.
    if (TouchControls::GetKeyDown(KeyCode::Q) && !interior_light_bool) light->enabled = !light->enabled;
    if (TouchControls::GetKeyDown(KeyCode::T) && interior_light_bool) light->enabled = !light->enabled;
}

void car_light_control::Reflect(engine::TypeBuilder<car_light_control>& t) {
    t.field<&car_light_control::light>("light")
        .field<&car_light_control::interior_light>("interior_light")
        .field<&car_light_control::interior_light_bool>("interior_light_bool");
}
