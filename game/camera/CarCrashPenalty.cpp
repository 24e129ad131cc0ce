/*
 * Reduces a car's many contacts to one coin penalty per crash. A contact has to come from a flying
 * hero in a scene with a CameraShake, and then the record shared by the cars decides whether it is
 * new.
 */
#include "game/camera/CarCrashPenalty.h"

#include "engine/controllers/FlyBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/time/Time.h"
#include "game/camera/CameraShake.h"

namespace {
// Shared by every car: the penalty that last ran and when (game time). A stale Ref means another scene.
struct LastCrash {
    engine::Ref<CameraShake> penalty;
    double at = 0.0;
};
LastCrash& Last() {
    static LastCrash last;
    return last;
}
}  // namespace

void CarCrashPenalty::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other || !other->CompareTag("Player")) return;
    auto* fly = other->GetComponentInParent<engine::FlyBehaviour>();
    if (!fly || !fly->IsFlying()) return;
    auto* penalty = engine::FindObjectOfType<CameraShake>();
    if (!penalty) return;
    LastCrash& last = Last();
    // Skipped contacts do not move the time, so the window never stretches: with 1 second and a
    // penalty at 12.0, a contact at 12.6 is free and one at 13.0 costs again.
    if (last.penalty.get() == penalty && engine::Time::time - last.at < crashSeconds) return;
    last = {engine::Ref<CameraShake>(penalty), engine::Time::time};
    penalty->DoShake();
}

void CarCrashPenalty::Reflect(engine::TypeBuilder<CarCrashPenalty>& t) {
    t.field<&CarCrashPenalty::crashSeconds>("crashSeconds");
}
