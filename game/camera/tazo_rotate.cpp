/*
 * Combines the three axis rates into one vector and scales it by deltaTime; a rate of 50 over a
 * 0.02 s frame adds 1 degree on that axis.
 */
#include "game/camera/tazo_rotate.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void tazo_rotate::Update() {
    transform()->Rotate(engine::Vector3{rotate_x, rotate_y, rotate_z} * engine::Time::deltaTime, engine::Space::Self);
}

void tazo_rotate::Reflect(engine::TypeBuilder<tazo_rotate>& t) {
    t.field<&tazo_rotate::rotate_x>("rotate_x")
        .field<&tazo_rotate::rotate_y>("rotate_y")
        .field<&tazo_rotate::rotate_z>("rotate_z");
}
