#include "game/rescue/cylinderScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/controllers/FlyBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/combat/Fight.h"
#include "game/rescue/GameManager.h"

void cylinderScript::OnTriggerEnter(engine::Collider* other) {
    // A hero flying through does not pick the victim up; he has to land first.
    if (!other->CompareTag("Player") || Fight::instance->flyBehaviour->flying) return;
    GameManager& manager = *GameManager::instance;
    manager.SetActiveHandImage();
    engine::Destroy(gameObject());  // fires once
    manager.bodyLefted = true;
    manager.StartPadeEffect(ObjectToHide);
    // The zone's own clip, on the manager's source: the zone is destroyed and would cut it.
    if (auto* sound = GetComponent<engine::AudioSource>(); sound && sound->clip)
        manager.audioSource->PlayOneShot(sound->clip);
    if (maniMapObjects) engine::Destroy(maniMapObjects);
}

void cylinderScript::Reflect(engine::TypeBuilder<cylinderScript>& t) {
    t.field<&cylinderScript::ObjectToHide>("ObjectToHide")
        .field<&cylinderScript::maniMapObjects>("maniMapObjects");
}
