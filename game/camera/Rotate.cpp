/*
 * Scales the spin by frame time: 90 degrees per second gives 9 in 0.1 s.
 */
#include "game/camera/Rotate.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void Rotate::Update() { transform()->Rotate(rotation * engine::Time::deltaTime, engine::Space::Self); }

void Rotate::Reflect(engine::TypeBuilder<Rotate>& t) { t.field<&Rotate::rotation>("rotation"); }
