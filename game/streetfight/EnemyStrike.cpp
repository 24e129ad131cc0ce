/*
 * Turns a strike frame into damage on the hero, dropping the blow unless play is on and he is
 * active and near.
 */
#include "game/streetfight/EnemyStrike.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/streetfight/AttakingScript.h"
#include "game/streetfight/GMScript.h"
#include "game/streetfight/StreetPlayerHealth.h"

void EnemyStrike::Strike(int damage) {
    if (!GMScript::instance->isGame) return;
    engine::GameObject& hero = *AttakingScript::instance->gameObject();
    if (!hero.activeInHierarchy()) return;
    // Measured at the strike itself, so stepping away during the swing avoids it; exactly 1.5 m
    // still hits.
    if (engine::Vector3::Distance(hero.transform()->position(), transform()->position()) > kReach) return;
    engine::Ref<StreetPlayerHealth>(hero.GetComponent<StreetPlayerHealth>())->TakeDamage(damage);
}

void EnemyStrike::Reflect(engine::TypeBuilder<EnemyStrike>& t) {
    t.method<&EnemyStrike::Strike>("Strike");
}
