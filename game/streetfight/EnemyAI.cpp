/*
 * Drives one street-fight enemy: patrolling before the fight, closing in on the hero, striking on
 * a timer, and taking hits until it dies. Start gathers references from the manager and the hero
 * and enters the enemy in the hero's registry. From then on Update samples the animator state and
 * steers, attacking runs by name every 3 s, and OnCollisionEnter turns the hero's limb contacts
 * into damage. The flag `reaction` ties these together: a hit sets it, which holds back turning
 * and striking until Update sees a recovered state. Death leads through Enemydown to a delayed
 * Destory, which takes the enemy out of the shared lists.
 */
#include "game/streetfight/EnemyAI.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/streetfight/AttakingScript.h"
#include "game/streetfight/GMScript.h"

namespace {

// For components that have to exist: the result is dereferenced with no fallback, so an optional
// component needs its own null check instead.
template <class T>
T& Required(const engine::GameObject& object) {
    return *engine::Ref<T>(object.GetComponent<T>());
}

GMScript& Manager() {
    return *GMScript::instance;
}

// The damage column is as the game has it: the plain punch deals the kick power, the flip kick and the
// right-leg kick the punch power.
constexpr EnemyAI::HitRow kHits[] = {
    {"Punching", "rightHand", nullptr, "Hit Reaction", true, true, true},
    {"Flip Kick", "rightFoot", "leftFoot", "Hit Reaction", false, false, false},
    {"rightLeg", "rightFoot", nullptr, "Big Stomach Hit", false, false, false},
    {"DoublePunch", "rightHand", "leftHand", "Receive Punch To The Face", false, true, false},
    {"Roundhouse Kick", "leftFoot", nullptr, "Kick To The Groin", true, false, false},
};

bool IsAnyOf(const engine::AnimatorStateInfo& s, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (s.IsName(n)) return true;
    return false;
}

bool IsLimb(const std::string& tag) {
    return tag == "leftHand" || tag == "rightHand" || tag == "leftFoot" || tag == "rightFoot";
}

}  // namespace

// Picks one of two skins by the first character of the enemy's name; names that don't begin with
// 1, 2 or 3 keep the skin they have.
void EnemyAI::Reskin(engine::GameObject& enemy, const engine::List<std::string>& skins) {
    const char kind = enemy.name().empty() ? '\0' : enemy.name()[0];
    if (kind < '1' || kind > '3') return;
    // Each kind owns two neighbouring entries: a name starting with '2' gives first = 2, so k is 2
    // or 3.
    const int first = (kind - '1') * 2;
    const int k = engine::Random::RangeInclusive(first, first + 1);
    // A skin list shorter than the kinds need leaves the scene's skin.
    if (k >= skins.Length()) return;
    // One texture goes on the first five children, each of which must carry a MeshRenderer.
    for (int i = 0; i < 5; ++i)
        Required<engine::MeshRenderer>(*enemy.transform()->GetChild(i)->gameObject()).texture = skins[k];
}

// A blow counts only when the hero's current state and the touching limb appear in the same row.
// During "Flip Kick" the leftFoot matches through limbB, while a leftHand during "Punching" finds
// nothing and yields null. The returned pointer refers to the constant table, so nobody frees it.
const EnemyAI::HitRow* EnemyAI::FindHit(const engine::AnimatorStateInfo& heroState,
                                        const std::string& limbTag) {
    for (const HitRow& row : kHits) {
        if (!heroState.IsName(row.heroState)) continue;
        if (limbTag == row.limbA || (row.limbB && limbTag == row.limbB)) return &row;
    }
    return nullptr;
}

engine::NavMeshAgent* EnemyAI::navAgent() const {
    return agent.get();
}

// Gives the world direction that callers subtract from the hero's position, so enemies of
// different kinds head for different sides of him. It doesn't turn with the hero. On false, `side`
// is left as it was and must not be used.
bool EnemyAI::Side(engine::Vector3& side) const {
    const std::string& n = gameObject()->name();
    switch (n.empty() ? '\0' : n[0]) {
        case 'E':
            side = engine::Vector3::forward();
            return true;
        case '1':
            side = engine::Vector3::right();
            return true;
        case '2':
            side = engine::Vector3::left();
            return true;
        case '3':
            side = engine::Vector3::back();
            return true;
        default:
            return false;
    }
}

void EnemyAI::Start() {
    GMScript& gm = Manager();
    petrollingPoints.Clear();
    for (engine::GameObject* p : engine::GameObject::FindGameObjectsWithTag("PetrollingPoints"))
        petrollingPoints.Add(p);
    enemyHealthImage = gm.enemyHealthImage;
    // The first strike attempt comes 3 s after the start; attacking itself decides whether
    // anything happens on a given call.
    InvokeRepeating("attacking", 3.0f, 3.0f);

    agent = GetComponent<engine::NavMeshAgent>();
    anim = GetComponent<engine::Animator>();
    player = AttakingScript::instance->gameObject();
    playerAnim = player->GetComponent<engine::Animator>();
    agent->updateRotation = true;

    audioSource = GetComponent<engine::AudioSource>();
    engine::Ref<engine::GameObject> impact = engine::GameObject::Find("EnemyImpactAudioSource");
    enemyImapactAudiosource = &Required<engine::AudioSource>(*impact);

    // The hero's powers as the manager has them now: it starts first, so they are the chosen hero's.
    punchPower = gm.playerPunchPower;
    kickPower = gm.playerKickPower;
    // Full health is taken once, before any damage, as the divisor for the health bar; being a
    // float, it also keeps that division from truncating.
    totalHealth = static_cast<float>(enemyHealth);

    // Must come after `anim` is fetched, because the registry stores the animator next to the
    // object.
    AttakingScript::instance->Register(gameObject(), anim.get());

    if (!gm.endless) Reskin(*gameObject(), gm.enemyTextures);
    if (!gm.isStarted && !gm.endless) {
        GoToRandomPatrolPoint();
        anim->SetBool("walk2", true);
        agent->speed = 1.5f;  // m/s, a stroll
    }
}

void EnemyAI::GoToRandomPatrolPoint() {
    // A scene without patrol points leaves the enemy standing.
    if (petrollingPoints.empty()) return;
    // The range includes its upper end, hence Count() - 1. The same point may be drawn twice
    // running.
    point = engine::Random::RangeInclusive(0, petrollingPoints.Count() - 1);
    agent->SetDestination(petrollingPoints[point]->transform()->position());
}

void EnemyAI::Update() {
    GMScript& gm = Manager();
    if (!gm.isStarted && !gm.endless && agent->remainingDistance() < 1.0f) GoToRandomPatrolPoint();

    // Movement reads this sample too, so it has to be refreshed before the calls below.
    stateinfo = anim->CurrentState(0);
    if (IsAnyOf(stateinfo, {"Idle", "walk", "Standing Up"})) {
        // Cleared before Movement, so a recovered enemy turns toward the hero in this same frame.
        reaction = false;
        Movement();
    } else if (!reaction) {
        Movement();
    }
    if (IsAnyOf(stateinfo, {"Kick To The Groin", "Big Body Blow", "wait", "Death"})) {
        reaction = true;
        // Drops the path so that the agent doesn't go on walking the body around during these
        // animations.
        agent->ResetPath();
    }
    anim->SetBool("walk", agent->remainingDistance() != 0.0f && agent->velocity() != engine::Vector3::zero());
}

// Turns the enemy toward the hero unless it is reacting, and sends it after him when he is out of
// reach. It relies on the `stateinfo` that Update has just sampled.
void EnemyAI::Movement() {
    GMScript& gm = Manager();
    engine::Transform& self = *transform();
    const engine::Vector3 hero = player->transform()->position();
    if (!reaction) {
        engine::Vector3 to = hero - self.position();
        // With the height difference removed the enemy turns about the vertical only and doesn't
        // lean toward a hero above or below it.
        to.y = 0.0f;
        // Each call covers a tenth of the remaining turn: from 90 degrees off, the first call
        // turns 9 and leaves 81.
        self.SetRotation(
            engine::Quaternion::Slerp(self.rotation(), engine::Quaternion::LookRotation(to), 0.1f));
    }
    engine::Vector3 side;
    if (engine::Vector3::Distance(hero, self.position()) > 1.5f && IsAnyOf(stateinfo, {"Idle", "Walk"}) &&
        gm.isGame && Side(side))
        agent->SetDestination(hero - side);
}

// Timer callback that makes one strike attempt. It gives up unless the fight has started, the game
// is running, the hero is nearer than 1.5 units and the enemy isn't reacting.
void EnemyAI::attacking() {
    GMScript& gm = Manager();
    const engine::Vector3 hero = player->transform()->position();
    const engine::Vector3 v = hero - transform()->position();
    if (!gm.isStarted || v.magnitude() >= 1.5f || reaction || !gm.isGame) return;
    // Sampled afresh, since the timer runs this apart from Update and `stateinfo` may be out of
    // date.
    const engine::AnimatorStateInfo now = anim->CurrentState(0);
    if (IsAnyOf(now, {"Receive Punch To The Face", "Hit Reaction", "Kick To The Groin", "Big Body Blow",
                      "wait", "Standing Up", "Death"}))
        return;
    // Step in: half a unit closer on the enemy's side.
    auto stepIn = [&] {
        engine::Vector3 side;
        // Movement stops a full unit away, this half a unit: for a hero at (10, 0, 5), a '1' enemy
        // goes to (9.5, 0, 5).
        if (Side(side)) agent->SetDestination(hero - side * 0.5f);
    };
    // Five outcomes, with 4 falling to the default. Only the two punches step in first, the single
    // one beyond 0.8 units and the double one beyond 1.0; the kicks are thrown from where the
    // enemy stands.
    switch (engine::Random::RangeInclusive(0, 4)) {
        case 0:
            if (v.magnitude() > 0.8f) stepIn();
            anim->CrossFade("Punching", 0.001f);
            break;
        case 1:
            anim->CrossFade("Flip Kick", 0.001f);
            break;
        case 2:
            anim->CrossFade("rightLeg", 0.001f);
            break;
        case 3:
            anim->CrossFade("Roundhouse Kick", 0.001f);
            break;
        default:
            if (v.magnitude() > 1.0f) stepIn();
            anim->CrossFade("DoublePunch", 0.001f);
            break;
    }
}

void EnemyAI::OnCollisionEnter(const engine::Collision& col) {
    // A wave enemy spawned in the last frame meets the physics step before its start: nothing to react
    // with yet.
    if (!anim) return;
    engine::GameObject& other = *col.gameObject;
    const std::string& otherName = other.name();
    if (otherName == "1" || otherName == "Enemy1" || otherName == "2") agent->Stop();

    stateinfo = anim->CurrentState(0);
    // An enemy that is down, getting up or in one of the other listed states takes no further
    // hits.
    if (IsAnyOf(stateinfo, {"Kick To The Groin", "Big Body Blow", "Standing Up", "Death", "wait"})) return;
    // The tag is read from the collider that touched, where there is one, because the limb and not
    // the whole body decides the blow.
    const std::string& limb = col.collider ? col.collider->gameObject()->tag() : other.tag();
    if (!IsLimb(limb)) return;

    // Set before the table lookup, so a touch that deals no damage still interrupts the enemy.
    reaction = true;
    // The bar image comes from the manager, so it is redrawn for this enemy even before damage is
    // dealt.
    UpdateBar();
    playerStateInfo = playerAnim->CurrentState(0);
    const HitRow* row = FindHit(playerStateInfo, limb);
    if (!row) return;  // a limb that lands no blow in this state: a flinch without damage

    // At 11 health the test 11 - 10 >= 1 still holds and the hit is an ordinary one; at 10 it
    // fails and the enemy goes down. `counter` passes at 0, 1 and 2, which allows three ordinary
    // hits before a knockdown resets it.
    if (counter <= 2 && enemyHealth - 10 >= 1) {
        anim->CrossFade(row->reaction, 0.001f);
        ParticleEffect(&other);
        HealthUpdate(row->kickDamage ? kickPower : punchPower);
        counter += 1;
        SoundEffect(row->punchVoice ? punchClip : kick1);
        ImpactSound(row->punchImpact ? enemyPunchImpactSound : enemykickImpactSound);
    } else {
        // The fourth hit in a row, or one at 10 health or less, knocks down.
        ParticleEffect(&other);
        const bool hand = limb == "leftHand" || limb == "rightHand";
        SoundEffect(hand ? punchClip : kick1);
        Enemydown();
    }
}

void EnemyAI::UpdateBar() {
    enemyHealthImage->SetFillAmount(static_cast<float>(enemyHealth) / totalHealth);
}

void EnemyAI::HealthUpdate(int value) {
    enemyHealth -= value;
    UpdateBar();
}

// Ends a run of hits: the enemy either falls and can get up, or dies. From 25 health it drops to
// 15 and survives; from 10 it reaches 0 and takes the death branch.
void EnemyAI::Enemydown() {
    counter = 0;
    HealthUpdate(10);  // a knockdown costs a flat 10
    if (enemyHealth > 0) {
        SoundEffect(enemyDown);
    } else {
        GMScript& gm = Manager();
        anim->SetBool("Death", true);
        enabled = false;
        SoundEffect(deathSound);
        // Counted at the moment of death, not 2 s later when the object is removed.
        gm.noOfDiedEnemy += 1;
        if (gm.endless) gm.EndlessCoin();
        Invoke("Destory", 2.0f);
    }
    anim->CrossFade("Big Body Blow", 0.001f);
}

// Final removal, run by name 2 s after death. The object itself is destroyed last because the
// lists are searched by its pointer and its name picks the slot.
void EnemyAI::Destory() {
    gameObject()->SetActive(false);
    AttakingScript::instance->Remove(gameObject());
    if (engine::Prefs::GetInt("endless") == 1) {
        // An endless wave enemy also leaves the wave and frees its template's slot.
        GMScript& gm = Manager();
        auto& wave = gm._enemy.vector();
        for (auto it = wave.begin(); it != wave.end(); ++it)
            if (it->get() == gameObject()) {
                // Erasing invalidates the iterator, so the loop has to stop right here.
                wave.erase(it);
                break;
            }
        const std::string& n = gameObject()->name();
        const char kind = n.empty() ? '\0' : n[0];
        // Names starting with 1 to 3 map to the same number and 'E' to 4; any other gives -1,
        // which keeps the loop below from running.
        const int slot = kind == '1' ? 1 : kind == '2' ? 2 : kind == '3' ? 3 : kind == 'E' ? 4 : -1;
        auto& used = gm.a.vector();
        for (auto it = used.begin(); slot >= 0 && it != used.end(); ++it)
            if (*it == slot) {
                // Removes a single entry, so other entries with the same number stay taken.
                used.erase(it);
                break;
            }
    }
    engine::Destroy(gameObject());
}

// Puts the effect where the colliding object is, with its rotation, and schedules the copy's
// removal after 1 s so that sparks don't pile up.
void EnemyAI::ParticleEffect(engine::GameObject* col) {
    engine::Transform& at = *col->transform();
    engine::GameObject* spark = engine::Instantiate(particleEffect, at.position(), at.rotation());
    engine::Destroy(spark, 1.0f);
}

void EnemyAI::SoundEffect(const engine::AudioClip& clip) {
    // The source holds one clip at a time: on a knockdown the fall or death sound replaces the hit
    // sound that OnCollisionEnter set just before.
    audioSource->clip = clip;
    audioSource->Play();
}

// Uses the scene-wide source that Start finds by name, so an impact doesn't displace the enemy's
// own voice clip.
void EnemyAI::ImpactSound(const engine::AudioClip& clip) {
    enemyImapactAudiosource->clip = clip;
    enemyImapactAudiosource->Play();
}

// "attacking" and "Destory" are also the strings passed to InvokeRepeating and Invoke, so a method
// name changed here has to change there as well.
void EnemyAI::Reflect(engine::TypeBuilder<EnemyAI>& t) {
    t.field<&EnemyAI::agent>("agent")
        .field<&EnemyAI::anim>("anim")
        .field<&EnemyAI::playerAnim>("playerAnim")
        .field<&EnemyAI::player>("player")
        .field<&EnemyAI::reaction>("reaction")
        .field<&EnemyAI::counter>("counter")
        .field<&EnemyAI::enemyHealth>("enemyHealth")
        .field<&EnemyAI::totalHealth>("totalHealth")
        .field<&EnemyAI::enemyHealthImage>("enemyHealthImage")
        .field<&EnemyAI::particleEffect>("particleEffect")
        .field<&EnemyAI::audioSource>("audioSource")
        .field<&EnemyAI::punchClip>("punchClip")
        .field<&EnemyAI::kick1>("kick1")
        .field<&EnemyAI::enemyDown>("enemyDown")
        .field<&EnemyAI::deathSound>("deathSound")
        .field<&EnemyAI::enemyImapactAudiosource>("enemyImapactAudiosource")
        .field<&EnemyAI::enemyPunchImpactSound>("enemyPunchImpactSound")
        .field<&EnemyAI::enemykickImpactSound>("enemykickImpactSound")
        .field<&EnemyAI::punchPower>("punchPower")
        .field<&EnemyAI::kickPower>("kickPower")
        .field<&EnemyAI::petrollingPoints>("petrollingPoints")
        .field<&EnemyAI::point>("point")
        .method<&EnemyAI::Enemydown>("Enemydown")
        .method<&EnemyAI::HealthUpdate>("HealthUpdate")
        .method<&EnemyAI::Destory>("Destory")
        .method<&EnemyAI::attacking>("attacking");
}
