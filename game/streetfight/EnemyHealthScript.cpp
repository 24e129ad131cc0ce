/*
 * Feeds one gang-wide health bar: Start lists the tagged enemies and fixes the divisor, then
 * Update divides a fresh Sum by it, with lastHealth_ standing in for enemies that are gone.
 */
#include "game/streetfight/EnemyHealthScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/streetfight/EnemyAI.h"

void EnemyHealthScript::Awake() {
    instance = this;
}

void EnemyHealthScript::Start() {
    totalHealth = 0.0f;
    enemy.Clear();
    enemyAI.Clear();
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("enemy")) {
        enemy.Add(go);
        enemyAI.Add(engine::Ref<EnemyAI>(go->GetComponent<EnemyAI>()));
    }
    // Must be sized before Sum, which indexes it in step with enemyAI.
    lastHealth_.assign(enemyAI.size(), 0);
    totalHealth = Sum();
}

float EnemyHealthScript::Sum() {
    float sum = 0.0f;
    for (int i = 0; i < enemyAI.Count(); ++i) {
        // A null entry adds its remembered value, or 0 if it never had an EnemyAI.
        if (EnemyAI* ai = enemyAI[i].get()) lastHealth_[i] = ai->enemyHealth;
        sum += static_cast<float>(lastHealth_[i]);
    }
    return sum;
}

void EnemyHealthScript::Update() {
    health = Sum();
    // Two enemies of 100, one down to 40, give 140 / 200, a fill of 0.7.
    enemyHealthImage->SetFillAmount(health / totalHealth);
}

void EnemyHealthScript::Reflect(engine::TypeBuilder<EnemyHealthScript>& t) {
    t.field<&EnemyHealthScript::enemyHealthImage>("enemyHealthImage")
        .field<&EnemyHealthScript::enemy>("enemy")
        .field<&EnemyHealthScript::enemyAI>("enemyAI")
        .field<&EnemyHealthScript::health>("health")
        .field<&EnemyHealthScript::totalHealth>("totalHealth");
}
