#pragma once
// Demo scene: a crate that falls to the ground in a routine, then is removed after a while.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Routine.h"

class DemoCrate : public engine::Component {
public:
    float fallSpeed = 3.0f;  // metres per second of game time
    float lifetime = 1.5f;   // seconds on the ground before it goes
    bool landed = false;

    void Start() override;
    void OnDestroy() override;
    engine::Routine Fall();
    static void Reflect(engine::TypeBuilder<DemoCrate>& t);
};
