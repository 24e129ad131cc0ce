/*
 * Aims its object at the reference transform each frame; the reference must be set, as nothing
 * tests it.
 */
#include "game/camera/ProjectileObjectRotation.h"

#include "engine/core/Transform.h"

void ProjectileObjectRotation::Update() { transform()->LookAt(&*refrenceTransforms); }

void ProjectileObjectRotation::Reflect(engine::TypeBuilder<ProjectileObjectRotation>& t) {
    t.field<&ProjectileObjectRotation::refrenceTransforms>("refrenceTransforms");
}
