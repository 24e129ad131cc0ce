#pragma once
// Demo scene: a clock that ticks once a second of game time and says how the yard looks.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Routine.h"

class DemoClock : public engine::Component {
public:
    int seconds = 0;

    void Start() override;
    engine::Routine Tick();
    static void Reflect(engine::TypeBuilder<DemoClock>& t);
};
