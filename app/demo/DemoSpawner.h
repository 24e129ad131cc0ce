#pragma once
// Demo scene: drops crates from a template at random spots above the yard, on a repeating call.
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/reflect/TypeBuilder.h"

class DemoSpawner : public engine::Component {
public:
    engine::Template crate;
    float firstDrop = 0.25f;  // seconds of game time
    float every = 0.5f;       // seconds of game time between drops
    int limit = 6;            // crates in all
    float halfWidth = 4.0f;   // metres either side of the spawner, in x and z
    int dropped = 0;

    void Start() override;
    void Spawn();
    static void Reflect(engine::TypeBuilder<DemoSpawner>& t);
};
