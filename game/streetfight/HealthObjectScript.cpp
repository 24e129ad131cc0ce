/*
 * Turns the hero's first contact into one heal and the pickup's removal; a touch by an object with
 * another tag leaves it available.
 */
#include "game/streetfight/HealthObjectScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/streetfight/StreetPlayerHealth.h"

void HealthObjectScript::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject& toucher = *other->gameObject();
    if (taken_ || !toucher.CompareTag("Player")) return;
    taken_ = true;
    // The object tagged "Player" must carry a StreetPlayerHealth.
    engine::Ref<StreetPlayerHealth>(toucher.GetComponent<StreetPlayerHealth>())->Heal(kHeal);
    engine::Destroy(gameObject());
}

void HealthObjectScript::Reflect(engine::TypeBuilder<HealthObjectScript>&) {}
