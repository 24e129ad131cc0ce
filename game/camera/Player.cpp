/*
 * Scales both keyboard axes by frame time: at full input and default speeds, a 0.1 s frame turns 6
 * degrees, then moves 1 metre along the new heading.
 */
#include "game/camera/Player.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

void Player::Update() {
    using engine::Input;
    const float dt = engine::Time::deltaTime;
    transform()->Rotate({0.0f, Input::GetAxis("Horizontal") * turningSpeed * dt, 0.0f}, engine::Space::Self);
    transform()->Translate({0.0f, 0.0f, Input::GetAxis("Vertical") * movementSpeed * dt}, engine::Space::Self);
}

void Player::Reflect(engine::TypeBuilder<Player>& t) {
    t.field<&Player::movementSpeed>("movementSpeed").field<&Player::turningSpeed>("turningSpeed");
}
