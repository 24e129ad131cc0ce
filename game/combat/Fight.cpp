/*
 * Turns key presses into animation triggers and the clips' callbacks into hits, shots and sounds.
 * A key picks a trigger from the current animator state, and Rotate then chooses the target and
 * stores it in enemy, which the later callbacks read. Check4Hit tests the reach, picks contact
 * point and sounds, and hands over to InstantiateHitParticals for spark, flash, damage and the
 * target's reaction. InstantiateObject launches the ranged objects at that same target. The
 * snapshot in stateInfo is taken once per Update on foot, and the turning, knock-down and
 * blow-size checks all work from it.
 */
#include "game/combat/Fight.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/controllers/CameraRelative.h"
#include "engine/controllers/FlyBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/BeamFlash.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/combat/EnemyAI_2.h"
#include "game/combat/EnemyHealth.h"
#include "game/combat/FightCamera.h"
#include "game/combat/HitFlash.h"
#include "game/combat/NameplateStack.h"
#include "game/combat/enemyName.h"
#include "game/common/leftFoot.h"
#include "game/common/leftHand.h"
#include "game/common/mathodClass.h"
#include "game/common/rightFoot.h"
#include "game/common/rightHand.h"
#include "game/rescue/GameManager.h"

namespace {

// Wraps a raw component pointer in a Ref, so the lookups below can be dereferenced in a single
// expression. It is used where the component has to be present.
template <class T>
engine::Ref<T> Need(T* component) {
    return engine::Ref<T>(component);
}

// Where the first marker of kind T among the hero's descendants stands.
template <class T>
engine::Vector3 MarkerPosition(const engine::Component& owner) {
    return Need(owner.GetComponentInChildren<T>(true))->transform()->position();
}

// The laser's beam: as far as a shot is drawn when it hits nothing, its colour, width and life.
constexpr float kBeamReach = 30.0f;                      // m
constexpr engine::Color kBeamColor{1.0f, 0.2f, 0.15f, 1.0f};
constexpr float kBeamWidth = 0.08f;                      // m
constexpr float kBeamLife = 0.2f;                        // s
// Degrees a second the hero keeps turning toward his target through a combo.
constexpr float kComboTurn = 540.0f;

// rfind with start 0 can match only at the beginning, so this is a prefix test: "EnemyRig (2)"
// takes 3, while "BigEnemyRig" takes 5.
int Damage(const engine::GameObject& enemy) {
    // The lighter rig takes less from each blow.
    return enemy.name().rfind("EnemyRig", 0) == 0 ? 3 : 5;
}

}  // namespace

void Fight::Awake() {
    instance = this;
}

// Looks up once what the other methods use on each press or callback: the animator, the trigger
// hashes and the three launch points. The points are found by child name, so renaming those
// children in the hero's rig breaks the lookup.
void Fight::Start() {
    anim = GetComponent<engine::Animator>();
    kick1 = engine::Animator::StringToHash("kick1");
    kick2 = engine::Animator::StringToHash("kick2");
    kick3 = engine::Animator::StringToHash("kick3");
    punch1 = engine::Animator::StringToHash("punch1");
    punch2 = engine::Animator::StringToHash("punch2");
    kickleft = engine::Animator::StringToHash("kickleft");
    strongA = engine::Animator::StringToHash("strongA");
    strongB = engine::Animator::StringToHash("strongB");
    strongC = engine::Animator::StringToHash("strongC");
    flyBehaviour = GetComponent<engine::FlyBehaviour>();
    laserPoint = mathodClass::FindDeepChild(transform(), "LaserPoint");
    porjectile_4_Point = mathodClass::FindDeepChild(transform(), "Projectile_4_Point");
    projectile_3_Point = mathodClass::FindDeepChild(transform(), "Projectile_3_Point");

    // The fight frame and the nameplates ride on the scene's camera, after its orbit camera.
    if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera")) {
        // An existing FightCamera is reused and only pointed at this hero, so a camera that was
        // set up beforehand keeps its own settings and never gets a second framing component.
        FightCamera* framing = camera->GetComponent<FightCamera>();
        if (!framing) framing = camera->AddComponent<FightCamera>();
        framing->hero = this;
        if (!camera->GetComponent<NameplateStack>()) camera->AddComponent<NameplateStack>();
    }
}

// The heavy test comes first, so blow 5 landing in state "C" counts as Heavy, not Finisher. Blow 1
// is a Finisher in "C" and Light in any other state. The heavy numbers have to match the cases
// that set marks in Check4Hit.
Fight::Blow Fight::BlowKind(int a, const engine::AnimatorStateInfo& state) {
    if (a == 4 || a == 5 || a == 7) return Blow::Heavy;  // the marking blows: they can knock down
    if (state.IsName("C")) return Blow::Finisher;        // a combo's third stage
    return Blow::Light;
}

void Fight::Update() {
    if (flyBehaviour->flying) return;  // in the air: no attacks, and the snapshot keeps the last one on foot
    // Taken before anything else reads it: FaceTargetInCombo and the combo rows below must judge
    // the same frame's state.
    stateInfo = anim->CurrentState(0);
    FaceTargetInCombo();

    // One combo row: trigger by stage, the previous stage's trigger reset.
    auto combo = [&](bool guardOk, int idleSet, int idleReset, int aSet, int aReset, int bSet, int bReset) {
        // With the G row, "Idle" sets kick1 and resets kick3, "A" sets kick2 and resets kick1, and
        // "B" sets kick3 and resets kick2. The reset stops a leftover trigger of the previous
        // stage from firing later. In any other state, "C" included, the press is dropped without
        // turning the hero.
        if (!guardOk) return;
        if (stateInfo.IsName("Idle")) {
            anim->SetTrigger(idleSet);
            anim->ResetTrigger(idleReset);
        } else if (stateInfo.IsName("A")) {
            anim->SetTrigger(aSet);
            anim->ResetTrigger(aReset);
        } else if (stateInfo.IsName("B")) {
            anim->SetTrigger(bSet);
            anim->ResetTrigger(bReset);
        } else {
            return;
        }
        // Reached only when a stage trigger was set, so a dropped press neither turns the hero nor
        // changes his target.
        Rotate(false);
    };
    // Unlike a combo, a ranged attack does not look at the state name; the guard alone decides.
    // Rotate(true) lifts the distance limit on the target.
    auto ranged = [&](bool guardOk, const char* trigger) {
        if (!guardOk) return;
        anim->SetTrigger(trigger);
        Rotate(true);
    };

    using engine::KeyCode;
    using engine::TouchControls;
    // G has no transition guard: a kick pressed during a blend still chains.
    if (TouchControls::GetKeyDown(KeyCode::G)) combo(true, kick1, kick3, kick2, kick1, kick3, kick2);
    if (TouchControls::GetKeyDown(KeyCode::H))
        combo(!anim->IsInTransition(0), punch1, kickleft, punch2, punch1, kickleft, punch2);
    if (TouchControls::GetKeyDown(KeyCode::K))
        combo(!anim->IsInTransition(0), strongA, strongC, strongB, strongA, strongC, strongB);
    if (TouchControls::GetKeyDown(KeyCode::E)) ranged(!anim->IsInTransition(0), "eyelaser");
    if (TouchControls::GetKeyDown(KeyCode::R)) ranged(!anim->IsInTransition(0), "projectile_4");
    if (TouchControls::GetKeyDown(KeyCode::T)) ranged(!anim->IsInTransition(0), "projectile_3");
}

// Picks the target for the coming attack and turns the hero to it at once. The choice stays in
// enemy until the next call, so the hit and launch callbacks of the clip act on the enemy chosen
// at the key press. Every object tagged "Enemy" needs an EnemyAI_2, because its distance is the
// sort key.
void Fight::Rotate(bool isPorjectile) {
    std::vector<engine::GameObject*> enemies = engine::GameObject::FindGameObjectsWithTag("Enemy");
    if (enemies.empty()) {
        // Clearing the target matters: Check4Hit then ignores the blow, and InstantiateObject
        // shoots straight ahead.
        enemy = nullptr;
        return;
    }
    std::vector<enemyName> list;
    list.reserve(enemies.size());
    for (engine::GameObject* go : enemies)
        list.push_back({go, Need(go->GetComponent<EnemyAI_2>())->distance});
    // Ascending order puts the nearest enemy in front. With distances 4.0, 2.5 and 7.0, a melee
    // press takes the one at 2.5; with 4.0 and 7.0 only a ranged press gets a target.
    std::sort(list.begin(), list.end(),
              [](const enemyName& a, const enemyName& b) { return a.distance < b.distance; });

    const enemyName& nearest = list.front();
    // Melee reaches only a close enemy; the ranged attacks take the nearest at any distance.
    if (nearest.distance < 3.0f || isPorjectile)
        enemy = nearest.enemy->transform();
    else
        enemy = nullptr;

    if (enemy) {
        engine::Vector3 to = enemy->position() - transform()->position();
        // Dropping the height keeps the hero upright when the target stands higher or lower.
        to.y = 0.0f;
        // Interpolation parameter 5 clamps to 1: the hero snaps to the target.
        transform()->SetRotation(
            engine::Quaternion::Slerp(transform()->rotation(), engine::Quaternion::LookRotation(to), 5.0f));
    }
}

void Fight::FaceTargetInCombo() {
    // A knocked-back target slides out of line: through a combo the hero keeps turning to him (he only
    // turns; he never steps), so the next blow goes his way instead of into the air.
    if (!enemy || !(stateInfo.IsName("A") || stateInfo.IsName("B") || stateInfo.IsName("C"))) return;
    // A beaten target is no longer followed, though enemy still points at him until the next
    // Rotate.
    EnemyHealth* h = enemy->gameObject()->GetComponent<EnemyHealth>();
    if (!h || h->health <= 0) return;
    // The limit is scaled by frame time: at 60 frames a second it allows 9 degrees a frame, so a
    // half turn takes about a third of a second.
    engine::controllers::TurnToward(transform(), enemy->position() - transform()->position(),
                                    kComboTurn * engine::Time::deltaTime);
}

// The state names come from the last snapshot, but the transition is asked of the animator live.
// Any blend on layer 0 therefore counts as knocked down, even one between two ordinary states.
bool Fight::isInknockDownState() {
    return stateInfo.IsName("KnockDown") || stateInfo.IsName("StandingUp") || stateInfo.IsName("Death") ||
           anim->IsInTransition(0);
}

// Called by the attack clips with the number of the blow, 1 to 7. The number decides which limb
// gives the contact point, which clip list is heard and whether the blow marks the target for a
// knock-down.
void Fight::Check4Hit(int a) {
    // Drawn before the guards, so a blow that misses uses up a random number as well. The index
    // runs from 0 to 3, so hurtSounds needs at least four entries.
    int b = engine::Random::RangeInclusive(0, 3);
    if (a < 1 || a > 7) return;
    if (!enemy) return;
    EnemyAI_2& target = *Need(enemy->gameObject()->GetComponent<EnemyAI_2>());
    // Reach is much shorter than Rotate's limit of 3.0: an enemy at 2.0 is faced but not hit.
    // Written as a negated comparison, the test also rejects a distance that is not a number.
    if (!(target.distance <= 1.2f)) return;

    GameManager& gm = *GameManager::instance;
    engine::Vector3 contact;
    bool marks = false;
    const engine::List<engine::AudioClip>* clips = nullptr;
    int clipIndex = 0;
    switch (a) {
        case 1:
            contact = MarkerPosition<rightHand>(*this);
            clips = &gm.punchHit1;
            clipIndex = punchIndex;
            break;
        case 2:
            contact = MarkerPosition<leftHand>(*this);
            clips = &gm.punchHit2;
            clipIndex = punchIndex;
            break;
        case 3:
            contact = MarkerPosition<leftFoot>(*this);
            clips = &gm.punchHit2;
            clipIndex = 1;
            break;
        case 4:
            contact = MarkerPosition<leftFoot>(*this);
            marks = true;
            clips = &gm.punchHit3;
            clipIndex = 1;
            break;
        case 5:
            contact = MarkerPosition<rightFoot>(*this);
            marks = true;
            clips = &gm.punchHit3;
            clipIndex = punchIndex;
            break;
        case 6:
            contact = MarkerPosition<rightFoot>(*this);
            clips = &gm.punchHit1;
            clipIndex = 1;
            break;
        case 7:
            contact = MarkerPosition<rightHand>(*this);
            marks = true;
            clips = &gm.punchHit3;
            clipIndex = punchIndex;
            break;
    }
    // Held as a Ref so that the test after the blow can tell whether the target still exists.
    engine::Ref<EnemyAI_2> targetRef = &target;
    // Raised before InstantiateHitParticals, which starts the target's reaction routine, so the
    // mark is already there when that routine begins.
    if (marks) target.enemyKnockdown = true;
    // The kind of blow travels through this field because InstantiateHitParticals takes only a
    // position. It goes back to Light afterwards, so a direct call to that method gets the
    // smallest spark and no camera kick.
    blow_ = BlowKind(a, stateInfo);
    InstantiateHitParticals(contact);
    blow_ = Blow::Light;
    if (a == 1) punchIndex = 0;
    // Asked a second time because the blow itself may have changed the target's state; both sounds
    // are skipped when the answer is now false.
    if (targetRef && targetRef->CheckNockDownState()) {
        gm.audioSource->PlayOneShot((*clips)[clipIndex]);
        gm.audioSource->PlayOneShot(gm.hurtSounds[b]);
    }
}

// Resolves one landed blow on the current target, which must be set. Despite its name it also
// counts the hit, deals the damage and starts the target's reaction.
void Fight::InstantiateHitParticals(engine::Vector3 pos) {
    EnemyAI_2& target = *Need(Need(enemy.get())->gameObject()->GetComponent<EnemyAI_2>());
    if (!target.CheckNockDownState()) return;  // a fallen enemy takes nothing
    GameManager& gm = *GameManager::instance;
    target.hitRecived += 1;
    engine::GameObject* spark = engine::Instantiate(gm.hitParticals, pos, engine::Quaternion::identity());
    // The spark is sized to the blow: a jab, a combo's last stage, a heavy blow.
    const float scale = blow_ == Blow::Heavy ? 2.2f : blow_ == Blow::Finisher ? 1.6f : 1.0f;
    if (engine::ParticleSystem* p = spark ? spark->GetComponent<engine::ParticleSystem>() : nullptr) {
        // Size, speed and rate grow by the same factor, and only on this spawned copy. A heavy
        // blow multiplies each by 2.2, a light one leaves them as they are.
        p->startSize *= scale;
        p->startSpeed *= scale;
        p->rateOverTime *= scale;
    }
    HitFlash::Flash(target.gameObject());
    if (blow_ == Blow::Heavy) FightCamera::Kick(FightCamera::kHeavyKick);
    EnemyHealth& health = *Need(target.GetComponent<EnemyHealth>());
    // Damage goes in before the reaction routine starts, so the routine sees the health left after
    // this blow.
    health.ApplyDemage(Damage(*target.gameObject()));
    StartCoroutine(target.CheckForknockdown2());
    if (gm.lastMove && health.health == 0) CheckForVictory();
}

// Called by the ranged clips: 1 is the laser, 2 and 3 are the projectiles, and any other number
// launches nothing. The object starts with the position and rotation of its launch point.
void Fight::InstantiateObject(int attack) {
    GameManager& gm = *GameManager::instance;
    const engine::Template* tmpl = nullptr;
    engine::Transform* point = nullptr;
    switch (attack) {
        case 1:
            tmpl = &gm.laserObj;
            point = laserPoint.operator->();
            break;
        case 2:
            tmpl = &gm.projectile_4;
            point = porjectile_4_Point.operator->();
            break;
        case 3:
            tmpl = &gm.projectile_3;
            point = projectile_3_Point.operator->();
            break;
        default:
            return;
    }
    engine::GameObject* copy = engine::Instantiate(*tmpl, point->position(), point->rotation());
    // The beam starts at the launch point but takes its direction from the hero's position to the
    // target, the same direction the push below uses, so the drawn line and the flying shot agree.
    if (attack == 1) LaserBeam(point->position(), enemy ? (enemy->position() - transform()->position()).normalized()
                                                        : point->forward());
    // An attack object may carry the sound of its launch (the laser's zap): the shared source plays it,
    // because the object and any source on it are gone at its first contact.
    if (auto* sound = copy->GetComponent<engine::AudioSource>(); sound && sound->clip) PlaySound(sound->clip);
    engine::Rigidbody& body = *Need(copy->GetComponent<engine::Rigidbody>());
    if (enemy) {
        // Aimed from the hero's own position, not from the launch point.
        engine::Vector3 d = (enemy->position() - transform()->position()).normalized();
        // The direction has length 1, so the push equals speed whatever the distance. Height is
        // kept here, unlike in Rotate, so a shot can climb or dip to its target.
        body.AddForce(d * speed, engine::ForceMode::Force);
    } else {
        body.AddForce(copy->transform()->forward() * speed, engine::ForceMode::Force);
    }
}

void Fight::LaserBeam(engine::Vector3 from, engine::Vector3 direction) {
    // The shot itself flies under physics; the beam shows its line at once, up to what it will meet
    // (the hero's own body is passed through, as the shot passes it).
    float reach = kBeamReach;
    // Takes the first listed hit that is not the player, so the hits must come nearest first. With
    // the hero at 0.3 m and a wall at 12 m, the beam ends at 12 m; with no other hit it runs the
    // full 30 m.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, direction, kBeamReach)) {
        if (hit.collider && hit.collider->gameObject()->CompareTag("Player")) continue;
        reach = hit.distance;
        break;
    }
    engine::BeamFlash::Spawn(from, from + direction * reach, kBeamColor, kBeamWidth, kBeamLife);
}

void Fight::CheckForVictory() {
    // The mission's end belongs to the mission manager; this only looks for a survivor.
    bool anyoneStanding = false;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
        EnemyHealth* h = go->GetComponent<EnemyHealth>();
        if (h && h->health != 0) anyoneStanding = true;
    }
    (void)anyoneStanding;
}

// Chooses between a knock-down and a flinch. Three hits, a mark and health 10 knock the target
// down; the same with health 5 gives only a flinch, "Hit1" or "Hit2" at random. At health 0
// neither branch runs.
engine::Routine Fight::CheckForknockdown() {
    if (!enemy) co_return;
    engine::Ref<EnemyAI_2> target = Need(enemy->gameObject()->GetComponent<EnemyAI_2>());
    engine::Ref<EnemyHealth> health = Need(target->GetComponent<EnemyHealth>());
    if (target->hitRecived >= 3 && target->enemyKnockdown && health->health >= 6) {
        target->anim->SetTrigger("died");
        StartCoroutine(ApplyForce());
        // Both conditions are cleared before the wait, so the next knock-down needs three new hits
        // and a new mark.
        target->hitRecived = 0;
        target->enemyKnockdown = false;
        co_await engine::WaitForSeconds(2.0f);
        // The target may be destroyed during the two seconds, so both Refs are tested again before
        // use.
        if (!target || !health) co_return;
        if (health->health >= 1)
            target->anim->SetTrigger("standingUp");
        else
            engine::Destroy(target->gameObject(), 3.0f);
    } else if (health->health >= 1) {
        target->anim->CrossFade(engine::Random::RangeInclusive(0, 1) == 0 ? "Hit1" : "Hit2", 0.001f);
        // A flinch uses up the mark but keeps the hit count, so the next marking blow can still
        // complete a knock-down.
        target->enemyKnockdown = false;
    }
}

// Gives the target a temporary Rigidbody, pushes it, and removes the body after 1.5 s. The pushes
// away from the hero and upward are equally strong, so on level ground they add up to 45 degrees.
engine::Routine Fight::ApplyForce() {
    if (!enemy) co_return;
    engine::Ref<engine::GameObject> target = enemy->gameObject();
    engine::Vector3 d = (enemy->position() - transform()->position()).normalized();
    engine::Ref<engine::Rigidbody> body = target->AddComponent<engine::Rigidbody>();
    body->AddForce(d * force, engine::ForceMode::Force);
    body->AddForce(engine::Vector3::up() * force, engine::ForceMode::Force);
    co_await engine::WaitForSecondsRealtime(1.5f);
    // The body may have gone with its owner during the wait, so it is checked before being
    // destroyed.
    if (body) engine::Destroy(body.get());
}

void Fight::PlaySound(const engine::AudioClip& clip) {
    GameManager::instance->audioSource->PlayOneShot(clip);
}
void Fight::Play_Slash_B() {
    PlaySound(GameManager::instance->slash_B);
}
void Fight::Play_Slash_C() {
    PlaySound(GameManager::instance->slash_C);
}
void Fight::Play_Slash_E() {
    PlaySound(GameManager::instance->slash_E);
}
void Fight::Play_Slash_G() {
    PlaySound(GameManager::instance->slash_G);
}
// Fight only stores this flag; its own key handling does not consult it, so a reaction does not
// block an attack here.
void Fight::playerReactingTrue() {
    isPlayerReacting = true;
}
void Fight::playerReactingFalse() {
    isPlayerReacting = false;
}

// The strings are the names by which members are found from outside, so renaming a C++ member
// should leave its string alone. InstantiateHitParticals is not registered, so clips reach it only
// through Check4Hit.
void Fight::Reflect(engine::TypeBuilder<Fight>& t) {
    t.field<&Fight::anim>("anim")
        .field<&Fight::kick1>("kick1")
        .field<&Fight::kick2>("kick2")
        .field<&Fight::kick3>("kick3")
        .field<&Fight::punch1>("punch1")
        .field<&Fight::punch2>("punch2")
        .field<&Fight::kickleft>("kickleft")
        .field<&Fight::strongA>("strongA")
        .field<&Fight::strongB>("strongB")
        .field<&Fight::strongC>("strongC")
        .field<&Fight::flyBehaviour>("flyBehaviour")
        .field<&Fight::enemy>("enemy")
        .field<&Fight::punchIndex>("punchIndex")
        .field<&Fight::force>("force")
        .field<&Fight::isPlayerReacting>("isPlayerReacting")
        .field<&Fight::laserPoint>("laserPoint")
        .field<&Fight::porjectile_4_Point>("porjectile_4_Point")
        .field<&Fight::projectile_3_Point>("projectile_3_Point")
        .field<&Fight::speed>("speed")
        .method<&Fight::Rotate>("Rotate")
        .method<&Fight::isInknockDownState>("isInknockDownState")
        .method<&Fight::Check4Hit>("Check4Hit")
        .method<&Fight::InstantiateObject>("InstantiateObject")
        .method<&Fight::CheckForVictory>("CheckForVictory")
        .method<&Fight::CheckForknockdown>("CheckForknockdown")
        .method<&Fight::ApplyForce>("ApplyForce")
        .method<&Fight::Play_Slash_B>("Play_Slash_B")
        .method<&Fight::Play_Slash_C>("Play_Slash_C")
        .method<&Fight::Play_Slash_E>("Play_Slash_E")
        .method<&Fight::Play_Slash_G>("Play_Slash_G")
        .method<&Fight::playerReactingTrue>("playerReactingTrue")
        .method<&Fight::playerReactingFalse>("playerReactingFalse");
}
