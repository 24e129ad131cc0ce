/*
 * Two independent triggers share this object: a physics contact switches the effects on, while a
 * per-frame distance check against otherCar sounds the crash with no contact needed.
 */
#include "game/rescue/CollisionScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collision.h"

namespace {
constexpr float kCrashDistance = 7.0f;  // m between this car and otherCar that sounds the crash
}  // namespace

void CollisionScript::OnCollisionEnter(const engine::Collision& collision) {
    // Every traffic impact lights the effects again.
    if (!collision.gameObject->CompareTag("Traffic_Car")) return;
    for (const engine::Ref<engine::GameObject>& effect : particels) effect->SetActive(true);
}

void CollisionScript::Update() {
    // otherCar is read on every frame, even after the crash has sounded, so it must stay set.
    distance = engine::Vector3::Distance(transform()->position(), otherCar->transform()->position());
    // Exactly 7.0 stays silent, 6.9 sounds; nothing here clears onetime, so parting and closing in
    // again is silent.
    if (distance < kCrashDistance && !onetime) {
        // Set before the source is fetched, so a missing AudioSource is not looked up again every
        // frame.
        onetime = true;
        engine::AudioSource& source = *engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
        source.clip = crashSound;
        source.Play();
        source.loop = false;
    }
}

void CollisionScript::Reflect(engine::TypeBuilder<CollisionScript>& t) {
    t.field<&CollisionScript::particels>("particels")
        .field<&CollisionScript::otherCar>("otherCar")
        .field<&CollisionScript::onetime>("onetime")
        .field<&CollisionScript::distance>("distance")
        .field<&CollisionScript::crashSound>("crashSound");
}
