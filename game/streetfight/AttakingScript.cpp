/*
 * Publishes the hero through a static instance and keeps the enemy registry as two parallel lists,
 * which Register extends and Remove shortens at one shared index found by IndexOf.
 */
#include "game/streetfight/AttakingScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void AttakingScript::Awake() {
    instance = this;
}

void AttakingScript::Register(engine::GameObject* enemyObject, engine::Animator* animator) {
    enemy.Add(enemyObject);
    enemyAnim.Add(animator);
}

int AttakingScript::IndexOf(const engine::GameObject* enemyObject) const {
    for (int i = 0; i < enemy.Count(); ++i)
        if (enemy[i].get() == enemyObject) return i;
    return -1;
}

void AttakingScript::Remove(const engine::GameObject* enemyObject) {
    const int j = IndexOf(enemyObject);
    if (j < 0) return;
    enemy.RemoveAt(j);
    // The index was found before either removal, so it still names the same enemy in this second
    // list.
    enemyAnim.RemoveAt(j);
}

void AttakingScript::Reflect(engine::TypeBuilder<AttakingScript>& t) {
    t.field<&AttakingScript::enemy>("enemy").field<&AttakingScript::enemyAnim>("enemyAnim");
}
