/*
 * Scales the turn by deltaTime so the pace does not depend on the frame rate: speed 90 over a 0.02
 * s frame turns the object 1.8 degrees.
 */
#include "game/camera/rotationScript.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void rotationScript::Update() {
    transform()->Rotate(engine::Vector3::up(), static_cast<float>(speed) * engine::Time::deltaTime,
                        engine::Space::Self);
}

void rotationScript::Reflect(engine::TypeBuilder<rotationScript>& t) { t.field<&rotationScript::speed>("speed"); }
