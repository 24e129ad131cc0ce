#include "game/combat/EnemyHealth.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/combat/DeathFade.h"
#include "game/combat/EnemyRoll.h"
#include "game/rescue/GameManager.h"
#include "game/rescue/LevelManager.h"

void EnemyHealth::Start() {
    EnemyRoll::Invalidate();  // one more fighter for the camera and the nameplates to look at
    name = GameManager::instance->enemyNames[engine::Random::RangeInclusive(0, 8)];
    nameTxt->text = name;
}

void EnemyHealth::ApplyDemage(int demage) {
    nameTxt->text = name;
    bool wasAlive = health > 0;
    HealthManager::ApplyDemage(demage);
    if (!wasAlive || health != 0) return;

    // A body stops blocking fighters and projectiles the moment it falls.
    engine::Ref<engine::CapsuleCollider>(GetComponent<engine::CapsuleCollider>())->isTrigger = true;
    engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->CrossFade("Death", 0.001f);
    GameManager& gm = *GameManager::instance;
    gm.audioSource->PlayOneShot(gm.enemyDeathAudio);
    engine::Destroy(gameObject(), 3.0f);
    // He falls (the "Death" pose) and fades out within those 3 s, instead of vanishing at once.
    if (!GetComponent<DeathFade>()) gameObject()->AddComponent<DeathFade>();
    gm.enemyDied += 1;

    LevelManager& lm = *LevelManager::instance;
    if (gm.enemyDied != lm.enemy) return;
    // The last enemy of the fight stage is down: the mission's next stage appears.
    switch (engine::Prefs::GetInt("Level")) {
        case 1:
            lm.level1Object->SetActive(true);
            break;
        case 2:
            lm.level2Object->SetActive(true);
            lm.Level2_portal->SetActive(false);
            break;
        case 6:
            lm.level6Object->SetActive(true);
            lm.Level6_portal->SetActive(false);
            break;
        case 8:
            lm.level8Object->SetActive(true);
            break;
        case 10:
            lm.level10Object->SetActive(true);
            break;
        default:
            break;
    }
}

void EnemyHealth::Reflect(engine::TypeBuilder<EnemyHealth>& t) {
    t.base<HealthManager>().field<&EnemyHealth::name>("name");
}
