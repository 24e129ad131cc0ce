/*
 * Turns its object about the y axis each frame and sums the degrees in turned, without wrapping,
 * for DemoClock to report.
 */
#include "app/demo/DemoSpinner.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void DemoSpinner::Update() {
    float step = degreesPerSecond * engine::Time::deltaTime;
    transform()->Rotate({0.0f, step, 0.0f});
    turned += step;
}

void DemoSpinner::Reflect(engine::TypeBuilder<DemoSpinner>& t) {
    t.field<&DemoSpinner::degreesPerSecond>("degreesPerSecond").field<&DemoSpinner::turned>("turned");
}
