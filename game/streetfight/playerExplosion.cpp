/*
 * Flies a projectile and spends it on an enemy. Start sets the lifetime and starts Launch, which
 * raises x after its wait; Update moves the object only while x is set. OnTriggerEnter does not
 * look at x, so a touch during the wait counts too. The reaction flag in EnemyAI is the state
 * shared with the enemy: it is tested and set here, and nothing in this class clears it.
 */
#include "game/streetfight/playerExplosion.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/streetfight/EnemyAI.h"
#include "game/streetfight/GMScript.h"

void playerExplosion::Start() {
    engine::Destroy(gameObject(), 5.0f);
    StartCoroutine(Launch());
}

engine::Routine playerExplosion::Launch() {
    co_await engine::WaitForSeconds(0.2f);
    x = true;
    GMScript& gm = *GMScript::instance;
    gm.Ui_Sound_Function(gm.explosionAudio1);
}

void playerExplosion::Update() {
    if (x)
        transform()->Translate(engine::Vector3::forward() *
                               (static_cast<float>(speed) * engine::Time::deltaTime));
}

void playerExplosion::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject& hit = *other->gameObject();
    if (!hit.CompareTag("enemy")) return;
    EnemyAI& ai = *engine::Ref<EnemyAI>(hit.GetComponent<EnemyAI>());
    if (ai.reaction) return;  // already reeling: the projectile flies through
    ai.reaction = true;

    GMScript& gm = *GMScript::instance;
    engine::GameObject* blast =
        engine::Instantiate(gm.explo2, transform()->position(), engine::Quaternion::identity());
    // The blast is an object of its own with a 1 s life, so it stays after the projectile is gone.
    engine::Destroy(blast, 1.0f);
    engine::Ref<engine::NavMeshAgent>(ai.navAgent())->ResetPath();  // stands where it is hit
    engine::Ref<engine::Animator>(hit.GetComponent<engine::Animator>())->CrossFade("Big Body Blow", 0.001f);
    ai.HealthUpdate(10);
    gm.Ui_Sound_Function(ai.enemyPunchImpactSound);
    engine::Destroy(gameObject());
    // Read after the 10 health are taken: an enemy with 14 is left with 4 and goes down, one with
    // 15 keeps 5 and only reels.
    if (ai.enemyHealth <= 4) ai.Enemydown();
}

void playerExplosion::Reflect(engine::TypeBuilder<playerExplosion>& t) {
    t.field<&playerExplosion::speed>("speed").field<&playerExplosion::x>("x");
}
