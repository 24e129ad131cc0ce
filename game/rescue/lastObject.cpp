#include "game/rescue/lastObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/controllers/FlyBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/combat/Fight.h"
#include "game/rescue/GameManager.h"

void lastObject::OnTriggerEnter(engine::Collider* other) {
    // Only a hero on foot in a running mission delivers: not in flight, not paused, not dying.
    if (!other->CompareTag("Player") || !GameManager::instance->isGame ||
        Fight::instance->flyBehaviour->flying)
        return;
    GameManager::instance->StartLevelCompletePadeEffect();
    // The zone's own clip, on the manager's source: the zone is destroyed now and would cut it.
    if (auto* sound = GetComponent<engine::AudioSource>(); sound && sound->clip)
        GameManager::instance->audioSource->PlayOneShot(sound->clip);
    engine::Destroy(gameObject());
}

void lastObject::Reflect(engine::TypeBuilder<lastObject>& t) {
    (void)t;
}
