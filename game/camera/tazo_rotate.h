#pragma once
// tazo_rotate: spins its object by (rotate_x, rotate_y, rotate_z) degrees per second about its own axes.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

class tazo_rotate : public engine::Component {
  public:
    float rotate_x = 0.0f;  // degrees per second
    float rotate_y = 0.0f;
    float rotate_z = 0.0f;

    void Update() override;

    static void Reflect(engine::TypeBuilder<tazo_rotate>& t);
};
