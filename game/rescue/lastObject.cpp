#include "game/rescue/lastObject.h"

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
    engine::Destroy(gameObject());
}

void lastObject::Reflect(engine::TypeBuilder<lastObject>& t) {
    (void)t;
}
