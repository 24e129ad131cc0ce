/*
 * Update refreshes the animation snapshot and the distance to the hero, then attacks, stands still
 * or moves. Attack only starts an animation and a cooldown; Check4Hit lands the blow, and
 * SetWaitFalse ends the cooldown and decides when a retreat is due. Blows taken come in through
 * CheckForknockdown2, ReciveDamageOnFireBall and ExplosionEffect, which share the push in
 * ApplyForce2. The routines keep a Ref to their own component and test it after each wait, since
 * the enemy may be destroyed meanwhile.
 */
#include "game/combat/EnemyAI_2.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "game/combat/EnemyHealth.h"
#include "game/combat/Fight.h"
#include "game/combat/FightCamera.h"
#include "game/combat/HitFlash.h"
#include "game/combat/StrikeCue.h"
#include "game/combat/PlayerHealth.h"
#include "game/common/leftHand.h"
#include "game/common/rightFoot.h"
#include "game/common/rightHand.h"
#include "game/rescue/GameManager.h"

namespace {

// Turns the raw pointer of a component lookup into a Ref, so later uses go through the handle,
// including those after a co_await.
template <class T>
engine::Ref<T> Need(T* component) {
    return engine::Ref<T>(component);
}

// Searching backwards from position 0 can match only at the start, so this is a starts-with test:
// "EnemyRig (2)" gives 3, "Player2Rig" gives 5.
int Damage(const engine::GameObject& enemy) {
    return enemy.name().rfind("EnemyRig", 0) == 0 ? 3 : 5;
}

// Reads the instance anew on each call; it must be set before the first enemy Update.
Fight& Hero() {
    return *Fight::instance;
}

}  // namespace

EnemyAI_2::EnemyAI_2() : walk(engine::Animator::StringToHash("walk")) {}

void EnemyAI_2::Start() {
    anim = GetComponent<engine::Animator>();
    agent = GetComponent<engine::NavMeshAgent>();
    // The number of quick attacks before the first slow one. SetWaitFalse draws later values from
    // 2 to 4.
    waitNumber = engine::Random::RangeInclusive(1, 2);
    walkBackNumber = engine::Random::RangeInclusive(1, 4);
    if (!GetComponent<StrikeCue>()) gameObject()->AddComponent<StrikeCue>();
}

// The snapshot and the busy flag come first, because the branches below and the other enemies'
// checkForOtherEnemies read them.
void EnemyAI_2::Update() {
    stateInfo = anim->CurrentState(0);
    ThisEnemyState();
    Fight& hero = Hero();
    distance = engine::Vector3::Distance(transform()->position(), hero.transform()->position());

    // A retreat begins within this reach, so without the walkBack test the enemy would stop again
    // at once.
    if (distance <= 1.2f && !walkBack) {
        anim->SetBool(walk, false);
        agent->speed = 0.0f;
        if (!hero.isInknockDownState() && !hero.anim->IsInTransition(0) && !stateInfo.IsName("Hit1") &&
            !stateInfo.IsName("Hit2") && CheckNockDownState()) {
            // This one fighter attacks without waiting for a turn.
            if (gameObject()->name() == "Player2Rig") {
                Attack();
            } else {
                std::vector<engine::GameObject*> enemies =
                    engine::GameObject::FindGameObjectsWithTag("Enemy");
                // One or two enemies may strike at the same time; from three on,
                // checkForOtherEnemies has to agree.
                if (enemies.size() <= 2 || checkForOtherEnemies(enemies)) Attack();
            }
        }
    } else if (!CheckNockDownState() || anim->IsInTransition(0) || shurikenBool) {
        // Holds still while down or getting up, during an animation transition, or while
        // shurikenBool is set.
        agent->speed = 0.0f;
    } else {
        Rotate();
        bool moving = true;
        if (walkBack) {
            // oneTime lets the retreat point be chosen once per retreat; SetBoolTrue clears it for
            // the next.
            if (!oneTime) {
                oneTime = true;
                agent->SetDestination(RetreatPoint());
                anim->SetBool("walkBack", true);
                // The agent would turn the body towards its path. With that off, Rotate keeps the
                // enemy facing the hero as it backs away.
                agent->updateRotation = false;
                return;  // the retreat starts next frame
            }
            // On arrival the enemy stays in retreat for 2 s more, until SetBoolTrue clears the
            // flags. oneTime1 keeps this from being scheduled again each frame.
            if (agent->remainingDistance() < 0.2f && !oneTime1) {
                Invoke("SetBoolTrue", 2.0f);
                anim->SetBool("walkBack", false);
                oneTime1 = true;
                agent->updateRotation = true;
            }
        } else if (TrackPlayer()) {
            // Set again each frame because the hero moves. Clearing oneTimeRandomPoint makes the
            // enemy draw a new wander point if it loses the way to him later.
            agent->SetDestination(hero.transform()->position());
            anim->SetBool(walk, true);
            oneTimeRandomPoint = false;
        } else if (!oneTimeRandomPoint) {
            engine::Vector3 p = RandomPoint();
            // On failure RandomPoint returns the enemy's own position, so only this flag tells a
            // real target from none.
            if (randomPointFound_) {
                agent->SetDestination(p);
                anim->SetBool(walk, true);
                oneTimeRandomPoint = true;
                agent->updatePosition = true;
                agent->updateRotation = true;
            } else {
                moving = false;  // nowhere to go from here: stand and look again next frame
            }
        } else if (agent->remainingDistance() == 0.0f) {
            // The wander point is reached; the next frame draws another if the hero is still out
            // of reach.
            oneTimeRandomPoint = false;
        }
        // Also restores the speed that the attack and hold branches set to zero.
        agent->speed = moving ? 2.0f : 0.0f;
    }

    // shurikenBool2 marks the timer as running, so one hold schedules one release; Shuriken clears
    // both flags after 2 s.
    if (shurikenBool && !shurikenBool2) {
        shurikenBool2 = true;
        CancelInvoke("SetBoolTrue");
        Invoke("Shuriken", 2.0f);
    }
}

// True means the enemy is on its feet, the reverse of what the name suggests. It reads the
// snapshot Update stored, so a call from a hit sees the state as of the last Update.
bool EnemyAI_2::CheckNockDownState() {
    return !(stateInfo.IsName("Died1") || stateInfo.IsName("Died2") || stateInfo.IsName("Died3") ||
             stateInfo.IsName("StandingUp") || stateInfo.IsName("Death"));
}

// thisEnemyState is true when the enemy is free: not attacking, not flinching and not in a
// transition.
void EnemyAI_2::ThisEnemyState() {
    static const char* const kBusy[] = {"Punch1", "Punch2", "Punch3", "Kick1",
                                        "Kick2",  "Kick3",  "Hit1",   "Hit2"};
    bool busy = anim->IsInTransition(0);
    for (const char* s : kBusy) busy = busy || stateInfo.IsName(s);
    thisEnemyState = !busy;
}

bool EnemyAI_2::checkForOtherEnemies(const std::vector<engine::GameObject*>& enemies) {
    // The last enemy of the list is not looked at; the hero's own combo holds everyone back.
    bool allFree = true;
    for (std::size_t i = 0; i + 1 < enemies.size(); ++i)
        allFree = allFree && Need(enemies[i]->GetComponent<EnemyAI_2>())->thisEnemyState;
    Fight& hero = Hero();
    const engine::AnimatorStateInfo& s = hero.stateInfo;
    return allFree && !hero.anim->IsInTransition(5) && !s.IsName("A") && !s.IsName("B") && !s.IsName("C") &&
           !s.IsName("Hit1") && !s.IsName("Hit2");
}

// Stops and turns on each call, even during the cooldown; a new blow starts only from a settled
// Idle with wait clear.
void EnemyAI_2::Attack() {
    agent->speed = 0.0f;
    Rotate();
    if (!stateInfo.IsName("Idle") || anim->IsInTransition(0) || wait) return;
    // Blocks further attacks until SetWaitFalse clears it at the end of the cooldown.
    wait = true;
    float quick = 0.7f;
    // Both ends are included, so the three attacks are equally likely.
    switch (engine::Random::RangeInclusive(0, 2)) {
        case 0:
            anim->SetTrigger("punch1");
            quick = 0.8f;
            break;
        case 1:
            anim->SetTrigger("punch2");
            break;
        default:
            anim->SetTrigger("kick1");
            break;
    }
    // With waitNumber 2 and a counter of 0, the first two attacks cool down for 0.7 or 0.8 s and
    // the third for 2 s.
    float coolDown = waitCounter < waitNumber ? quick : 2.0f;
    StartCoroutine(SetWaitFalse(coolDown));
    if (!walkBack) waitCounter += 1;
}

void EnemyAI_2::Rotate() {
    engine::Vector3 to = Hero().transform()->position() - transform()->position();
    // Dropping the height difference keeps the body upright when the hero stands higher or lower.
    to.y = 0.0f;
    // Each call closes a tenth of the remaining angle: 90 degrees becomes 81, then 72.9.
    transform()->SetRotation(
        engine::Quaternion::Slerp(transform()->rotation(), engine::Quaternion::LookRotation(to), 0.1f));
}

// Only a complete path counts; one that ends short of the hero sends the enemy wandering instead.
bool EnemyAI_2::TrackPlayer() {
    path = engine::NavMeshPath();
    agent->CalculatePath(Hero().transform()->position(), path);
    return path.status == engine::NavMeshPathStatus::PathComplete;
}

// Draws whole-number offsets from -10 to 9 on x and z at the enemy's own height, until one has a
// complete path. A search that fails costs kRandomPointTries path queries in that frame.
engine::Vector3 EnemyAI_2::RandomPoint() {
    engine::Vector3 here = transform()->position();
    for (int i = 0; i < kRandomPointTries; ++i) {
        engine::Vector3 p{here.x + static_cast<float>(engine::Random::RangeInclusive(-10, 9)), here.y,
                          here.z + static_cast<float>(engine::Random::RangeInclusive(-10, 9))};
        agent->CalculatePath(p, path);
        if (path.status == engine::NavMeshPathStatus::PathComplete) {
            randomPointFound_ = true;
            return p;
        }
    }
    randomPointFound_ = false;
    return here;
}

// Tries up to nine points: 3 units straight back, two more behind at 3 to 6 units, three to the
// left and three to the right. The loop ends at the first for which CalculatePath returns true.
engine::Vector3 EnemyAI_2::RetreatPoint() {
    engine::Transform& t = *transform();
    engine::Vector3 p = t.position() - t.forward() * 3.0f;
    agent->ResetPath();
    path = engine::NavMeshPath();
    for (int i = 1;; ++i) {
        if (agent->CalculatePath(p, path)) break;
        float r = static_cast<float>(engine::Random::RangeInclusive(3, 6));
        if (i <= 2) {
            p = t.position() - t.forward() * r;
        } else if (i <= 5) {
            p = t.position() - t.right() * r;
        } else if (i <= 8) {
            p = t.position() + t.right() * r;
        } else {
            p = t.position();  // nowhere behind or aside: the retreat ends where it stands
            break;
        }
    }
    return p;
}

engine::Routine EnemyAI_2::SetWaitFalse(float time) {
    engine::Ref<EnemyAI_2> self = this;
    // Counts attacks started, whether or not they land; CheckForknockdown needs four of them to
    // floor the hero.
    hitCount += 1;
    // The exact comparison works because Attack passes this same literal for a slow attack; quick
    // ones pass 0.7 or 0.8.
    if (time == 2.0f) {
        // Opens the window in which a landed blow may knock the hero down; it closes when the
        // cooldown ends.
        knockdown = true;
        waitCounter = 0;
        waitNumber = engine::Random::RangeInclusive(2, 4);
        walkBackcounter += 1;
        // Every walkBackNumber-th slow attack leads to a retreat, and the next interval is drawn
        // anew.
        if (walkBackcounter == walkBackNumber) {
            // The retreat starts 1 s after the attack, and the full cooldown still follows, so
            // wait clears after 3 s in all.
            co_await engine::WaitForSeconds(1.0f);
            if (!self) co_return;
            walkBack = true;
            walkBackcounter = 0;
            walkBackNumber = engine::Random::RangeInclusive(1, 4);
        }
    }
    co_await engine::WaitForSeconds(time);
    if (!self) co_return;
    wait = false;
    knockdown = false;
}

// The three flags are cleared together: the next retreat needs a new destination and its own
// arrival timer.
void EnemyAI_2::SetBoolTrue() {
    walkBack = false;
    oneTime = false;
    oneTime1 = false;
}

void EnemyAI_2::Shuriken() {
    shurikenBool = false;
    shurikenBool2 = false;
}

// Puts a retreating enemy back into the walk-back animation; Update raises the speed again once it
// is free to move.
void EnemyAI_2::Hit1andHit2() {
    if (walkBack) {
        agent->speed = 0.0f;
        anim->SetBool("walkBack", true);
    }
}

// ---- Blows taken from the hero ----

engine::Routine EnemyAI_2::CheckForknockdown2() {
    // Runs on the hero's component: the enemy may be gone after a wait.
    engine::Ref<EnemyAI_2> self = this;
    engine::Ref<EnemyHealth> health = Need(GetComponent<EnemyHealth>());
    // The knockdown itself costs 3 or 5 through ApplyForce2, so a health of 6 leaves at least 1 to
    // stand up with.
    if (hitRecived >= 3 && enemyKnockdown && health->health >= 6) {
        anim->SetTrigger("died");
        FightCamera::Kick(FightCamera::kKnockdownKick);
        StartCoroutine(ApplyForce2());
        hitRecived = 0;
        enemyKnockdown = false;
        co_await engine::WaitForSeconds(2.0f);
        if (!self) co_return;
        // Checked again because more damage may have come during the 2 s on the ground.
        if (health->health >= 1)
            anim->SetTrigger("standingUp");
        else
            engine::Destroy(gameObject(), 3.0f);
    } else if (health->health >= 1) {
        anim->CrossFade(engine::Random::RangeInclusive(0, 1) == 0 ? "Hit1" : "Hit2", 0.001f);
        enemyKnockdown = false;
    } else {
        // Pushes the body without calling ApplyDemage, unlike ApplyForce2.
        StartCoroutine(lastShort());
        anim->SetTrigger("Death");
        GameManager& gm = *GameManager::instance;
        gm.audioSource->PlayOneShot(gm.enemyDeathAudio);
        engine::Destroy(gameObject(), 3.0f);
    }
}

engine::Routine EnemyAI_2::ApplyForce2() {
    engine::Ref<EnemyAI_2> self = this;
    Need(GetComponent<EnemyHealth>())->ApplyDemage(Damage(*gameObject()));
    // The direction is fixed here, so the push does not bend if the hero moves during it.
    engine::Vector3 d = (transform()->position() - Hero().transform()->position()).normalized();
    // The body is thrown by physics for the push; the agent would pull it back, so it rests meanwhile.
    engine::Ref<engine::Rigidbody> body = gameObject()->AddComponent<engine::Rigidbody>();
    body->freezeRotation = true;
    if (agent) agent->enabled = false;
    float t = 0.0f;
    stopForce = true;
    co_await engine::WaitForSeconds(0.1f);
    if (!self) co_return;
    // The push runs for up to 1 s of unscaled time or until ForceBolean clears stopForce; true
    // means it may go on.
    while (t < 1.0f && stopForce) {
        if (body) {
            body->AddForce(d * force, engine::ForceMode::Force);
            body->AddForce(engine::Vector3::up() * (force / 2.0f), engine::ForceMode::Force);
        }
        co_await engine::NextFrame();
        if (!self) co_return;
        t += engine::Time::unscaledDeltaTime;
    }
    // The temporary body is removed as the agent comes back, so that physics and navigation do not
    // both move the enemy.
    if (body) engine::Destroy(body.get());
    if (agent) agent->enabled = true;
}

engine::Routine EnemyAI_2::lastShort() {
    engine::Ref<EnemyAI_2> self = this;
    // Backwards along the enemy's own facing, wherever the hero stands.
    engine::Vector3 d = (-transform()->forward()).normalized();
    engine::Ref<engine::Rigidbody> body = gameObject()->AddComponent<engine::Rigidbody>();
    body->freezeRotation = true;
    // The capsule is a trigger by now: no gravity, or the body would sink through the floor.
    body->useGravity = false;
    // The agent stays enabled but stops writing the position, leaving the movement to the body.
    if (agent) agent->updatePosition = false;
    float t = 0.0f;
    co_await engine::WaitForSeconds(0.1f);
    if (!self) co_return;
    // A short shove of 0.2 s at twice the usual force, where ApplyForce2 pushes for up to 1 s.
    while (t < 0.2f) {
        if (body) body->AddForce(d * force * 2.0f, engine::ForceMode::Force);
        co_await engine::NextFrame();
        if (!self) co_return;
        t += engine::Time::unscaledDeltaTime;
    }
    if (body) engine::Destroy(body.get());
}

void EnemyAI_2::ForceBolean() {
    stopForce = false;
}

// ---- Blows dealt to the hero ----

void EnemyAI_2::Check4Hit(int a) {
    Fight& hero = Hero();
    if (hero.isInknockDownState()) return;
    // Wider than the 1.2 at which an attack starts, so a hero who has moved back slightly is still
    // hit, while one beyond 1.4 escapes.
    if (engine::Vector3::Distance(transform()->position(), hero.transform()->position()) > 1.4f) return;
    GameManager& gm = *GameManager::instance;
    const char* state = nullptr;
    engine::Vector3 contact;
    const engine::AudioClip* hit = nullptr;
    int hurt = 0;
    // The argument picks the striking limb: 1 left hand, 2 right hand, 3 right foot. Any other
    // value ends the call before anything has happened to the hero.
    switch (a) {
        case 1:
            state = "Hit1";
            contact = Need(GetComponentInChildren<leftHand>(true))->transform()->position();
            hit = &gm.heavyHit1;
            hurt = 0;
            break;
        case 2:
            state = "Hit1";
            contact = Need(GetComponentInChildren<rightHand>(true))->transform()->position();
            hit = &gm.heavyHit2;
            hurt = 1;
            break;
        case 3:
            state = "Hit2";
            contact = Need(GetComponentInChildren<rightFoot>(true))->transform()->position();
            hit = &gm.heavyHit3;
            hurt = 2;
            break;
        default:
            return;
    }
    hero.anim->CrossFade(state, 0.001f);
    engine::Instantiate(hitParticals, contact, engine::Quaternion::identity());
    HitFlash::Flash(hero.gameObject());
    gm.audioSource->PlayOneShot(*hit);
    gm.audioSource->PlayOneShot(gm.hurtSounds[hurt]);
    StartCoroutine(CheckForknockdown());
    ApplyForce();
}

engine::Routine EnemyAI_2::CheckForknockdown() {
    engine::Ref<EnemyAI_2> self = this;
    engine::Ref<Fight> hero = Fight::instance;
    engine::Ref<PlayerHealth> health = Need(hero->GetComponent<PlayerHealth>());
    // Needs four counted attacks, the open window of a slow attack and enough health: the 5 taken
    // by ApplyForce leaves a hero at 6 with 1.
    if (hitCount >= 4 && knockdown && health->health >= 6) {
        hero->anim->CrossFade("KnockDown", 0.0f);
        FightCamera::Kick(FightCamera::kKnockdownKick);
        hitCount = 0;
        co_await engine::WaitForSeconds(2.0f);
        // The routine belongs to the enemy but acts on the hero, so both must still exist after
        // the wait.
        if (!self || !hero || !health) co_return;
        if (health->health >= 1) hero->anim->SetTrigger("standingUp");
    } else if (health->health == 0) {
        hero->anim->CrossFade("Death", 0.0f);
    }
}

// One impulse away from the enemy and an equal one upwards. The damage is 5 whichever limb struck.
void EnemyAI_2::ApplyForce() {
    Fight& hero = Hero();
    engine::Vector3 d = (hero.transform()->position() - transform()->position()).normalized();
    engine::Rigidbody& body = *Need(hero.GetComponent<engine::Rigidbody>());
    body.AddForce(d * force, engine::ForceMode::Impulse);
    body.AddForce(hero.transform()->up() * force, engine::ForceMode::Impulse);
    Need(hero.GetComponent<PlayerHealth>())->ApplyDemage(5);
}

void EnemyAI_2::Drop() {
    GameManager& gm = *GameManager::instance;
    gm.audioSource->PlayOneShot(gm.dropClip);
    engine::Instantiate(gm.dustEffect, transform()->position(), engine::Quaternion::identity());
}

void EnemyAI_2::ExplosionEffect() {
    StartCoroutine(StartExplosionEffect());
}

engine::Routine EnemyAI_2::StartExplosionEffect() {
    engine::Ref<EnemyAI_2> self = this;
    engine::Ref<EnemyHealth> health = Need(GetComponent<EnemyHealth>());
    // Damage comes first, and the health left decides between a fall and death. A survivor is
    // charged again in ApplyForce2, so the blast costs 8 or 10 in all.
    health->ApplyDemage(5);
    if (health->health >= 1) {
        anim->SetTrigger("died");
        StartCoroutine(ApplyForce2());
        hitRecived = 0;
        enemyKnockdown = false;
    } else {
        anim->SetTrigger("Death");
        GameManager& gm = *GameManager::instance;
        gm.audioSource->PlayOneShot(gm.enemyDeathAudio);
        engine::Destroy(gameObject(), 3.0f);
    }
    co_await engine::WaitForSeconds(2.0f);
    if (!self) co_return;
    // The second charge or another blow may have used up the rest, so health is read again before
    // standing up.
    if (health->health >= 1) anim->SetTrigger("standingUp");
}

// Clears a trigger that no transition has used within 0.7 s, so it cannot fire late. The id is
// taken by value because the routine outlives the caller's string.
engine::Routine EnemyAI_2::ResetTrigger(std::string id) {
    engine::Ref<EnemyAI_2> self = this;
    co_await engine::WaitForSeconds(0.7f);
    if (!self) co_return;
    anim->ResetTrigger(id);
}

// ---- Projectile hits ----

void EnemyAI_2::ReciveDamageOnFireBall() {
    HitFlash::Flash(gameObject());
    // An enemy already down takes the damage below but neither flinches nor counts the hit.
    if (CheckNockDownState()) {
        attackCounter += 1;
        // The first two hits make it flinch, the third knocks it down and starts the count again.
        if (attackCounter >= 3) {
            StartCoroutine(KnockDown());
            attackCounter = 0;
        } else {
            anim->CrossFade(engine::Random::RangeInclusive(0, 1) == 0 ? "Hit1" : "Hit2", 0.001f);
        }
    }
    Need(GetComponent<EnemyHealth>())->ApplyDemage(5);
}

engine::Routine EnemyAI_2::KnockDown() {
    engine::Ref<EnemyAI_2> self = this;
    anim->SetTrigger("died");
    FightCamera::Kick(FightCamera::kKnockdownKick);
    StartCoroutine(ApplyForce2());
    hitRecived = 0;
    enemyKnockdown = false;
    co_await engine::WaitForSeconds(2.0f);
    if (!self) co_return;
    // Decided after the fall, once the projectile and the push have both taken their health: the
    // enemy is removed 3 s later or gets up.
    if (Need(GetComponent<EnemyHealth>())->health <= 0)
        engine::Destroy(gameObject(), 3.0f);
    else
        anim->SetTrigger("standingUp");
}

// Update passes "SetBoolTrue" and "Shuriken" to Invoke as text, so those strings must change
// together with the calls.
void EnemyAI_2::Reflect(engine::TypeBuilder<EnemyAI_2>& t) {
    t.field<&EnemyAI_2::anim>("anim")
        .field<&EnemyAI_2::agent>("agent")
        .field<&EnemyAI_2::walk>("walk")
        .field<&EnemyAI_2::wait>("wait")
        .field<&EnemyAI_2::distance>("distance")
        .field<&EnemyAI_2::hitParticals>("hitParticals")
        .field<&EnemyAI_2::waitCounter>("waitCounter")
        .field<&EnemyAI_2::waitNumber>("waitNumber")
        .field<&EnemyAI_2::walkBackcounter>("walkBackcounter")
        .field<&EnemyAI_2::walkBackNumber>("walkBackNumber")
        .field<&EnemyAI_2::walkBack>("walkBack")
        .field<&EnemyAI_2::oneTime>("oneTime")
        .field<&EnemyAI_2::oneTime1>("oneTime1")
        .field<&EnemyAI_2::force>("force")
        .field<&EnemyAI_2::hitCount>("hitCount")
        .field<&EnemyAI_2::knockdown>("knockdown")
        .field<&EnemyAI_2::hitRecived>("hitRecived")
        .field<&EnemyAI_2::enemyKnockdown>("enemyKnockdown")
        .field<&EnemyAI_2::shurikenBool>("shurikenBool")
        .field<&EnemyAI_2::shurikenBool2>("shurikenBool2")
        .field<&EnemyAI_2::thisEnemyState>("thisEnemyState")
        .field<&EnemyAI_2::stopForce>("stopForce")
        .field<&EnemyAI_2::oneTimeRandomPoint>("oneTimeRandomPoint")
        .field<&EnemyAI_2::attackCounter>("attackCounter")
        .method<&EnemyAI_2::CheckNockDownState>("CheckNockDownState")
        .method<&EnemyAI_2::ThisEnemyState>("ThisEnemyState")
        .method<&EnemyAI_2::Attack>("Attack")
        .method<&EnemyAI_2::Rotate>("Rotate")
        .method<&EnemyAI_2::TrackPlayer>("TrackPlayer")
        .method<&EnemyAI_2::SetWaitFalse>("SetWaitFalse")
        .method<&EnemyAI_2::SetBoolTrue>("SetBoolTrue")
        .method<&EnemyAI_2::Shuriken>("Shuriken")
        .method<&EnemyAI_2::Hit1andHit2>("Hit1andHit2")
        .method<&EnemyAI_2::CheckForknockdown2>("CheckForknockdown2")
        .method<&EnemyAI_2::ApplyForce2>("ApplyForce2")
        .method<&EnemyAI_2::lastShort>("lastShort")
        .method<&EnemyAI_2::ForceBolean>("ForceBolean")
        .method<&EnemyAI_2::Check4Hit>("Check4Hit")
        .method<&EnemyAI_2::CheckForknockdown>("CheckForknockdown")
        .method<&EnemyAI_2::ApplyForce>("ApplyForce")
        .method<&EnemyAI_2::Drop>("Drop")
        .method<&EnemyAI_2::ExplosionEffect>("ExplosionEffect")
        .method<&EnemyAI_2::StartExplosionEffect>("StartExplosionEffect")
        .method<&EnemyAI_2::ResetTrigger>("ResetTrigger")
        .method<&EnemyAI_2::ReciveDamageOnFireBall>("ReciveDamageOnFireBall")
        .method<&EnemyAI_2::KnockDown>("KnockDown");
}
