#pragma once
// Demo scene: turns its object about the vertical axis.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

class DemoSpinner : public engine::Component {
public:
    float degreesPerSecond = 90.0f;  // game time, so it stops at time scale 0
    float turned = 0.0f;             // degrees since start

    void Update() override;
    static void Reflect(engine::TypeBuilder<DemoSpinner>& t);
};
