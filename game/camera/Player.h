#pragma once
// Player: a keyboard test mover. Turns about its own y by "Horizontal" and then walks along its own z by
// "Vertical", both from the engine's own keyboard axes (arrows or WASD), not the touch-controls layer,
// so the on-screen joystick and the console's axis holds leave it still.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

class Player : public engine::Component {
  public:
    float movementSpeed = 10.0f;  // metres per second at full "Vertical"
    float turningSpeed = 60.0f;   // degrees per second at full "Horizontal"

    void Update() override;

    static void Reflect(engine::TypeBuilder<Player>& t);
};
