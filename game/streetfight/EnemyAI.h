#pragma once
// EnemyAI: a street-fight gang member. Before the hero has teleported in it patrols between the
// "PetrollingPoints"; then it chases the hero to its own side of him (by the first character of its
// name) and every 3 s, when close, plays one of five attacks. The hero's limb colliders reach it as
// collisions: the hero's attack state and the limb's tag pick a row of the hit table (reaction, damage,
// sounds); the fourth clean hit in a row, or any hit at 10 health or less, knocks it down for a flat
// 10, and at 0 it dies, is counted by the manager and is removed 2 s later.
#include <string>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Image;
class NavMeshAgent;
struct Collision;
}  // namespace engine

class EnemyAI : public engine::Component {
  private:
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Animator> playerAnim;
    engine::Ref<engine::GameObject> player;
    engine::AnimatorStateInfo stateinfo;
    engine::AnimatorStateInfo playerStateInfo;

  public:
    bool reaction = false;  // reacting to a hit or lying down: no turning, chasing or attacking

  private:
    int counter = 0;  // clean hits since the last knockdown

  public:
    int enemyHealth = 100;

  private:
    float totalHealth = 0.0f;

  public:
    engine::Ref<engine::Image> enemyHealthImage;
    engine::Template particleEffect;  // hit spark

  private:
    engine::Ref<engine::AudioSource> audioSource;

  public:
    engine::AudioClip punchClip, kick1, enemyDown, deathSound;

  private:
    engine::Ref<engine::AudioSource> enemyImapactAudiosource;

  public:
    engine::AudioClip enemyPunchImpactSound, enemykickImpactSound;

  private:
    int punchPower = 0;
    int kickPower = 0;
    engine::List<engine::Ref<engine::GameObject>> petrollingPoints;
    int point = 0;

  public:
    // One row of the hit table: the hero's attack state and the limb tags that land it.
    struct HitRow {
        const char* heroState;
        const char* limbA;
        const char* limbB;     // a second tag that lands it, or null
        const char* reaction;  // the enemy's state
        bool kickDamage;       // deals the kick power (else the punch power)
        bool punchVoice;       // voice punchClip (else kick1)
        bool punchImpact;      // impact enemyPunchImpactSound (else enemykickImpactSound)
    };
    // The first row for the hero's state and the limb's tag, or null.
    static const HitRow* FindHit(const engine::AnimatorStateInfo& heroState, const std::string& limbTag);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& col) override;

    void Enemydown();
    void HealthUpdate(int value);
    void Destory();
    void attacking();
    void ParticleEffect(engine::GameObject* col);
    void SoundEffect(const engine::AudioClip& clip);
    void ImpactSound(const engine::AudioClip& clip);

    // Health the bar is measured against (the health at start, bonuses included).
    float fullHealth() const { return totalHealth; }
    engine::NavMeshAgent* navAgent() const;

    // A skin by the kind in the first character of the enemy's name: "1" draws skin 0 or 1, "2" 2 or 3,
    // "3" 4 or 5, set on the renderers of its first five children; other names keep theirs.
    static void Reskin(engine::GameObject& enemy, const engine::List<std::string>& skins);

    static void Reflect(engine::TypeBuilder<EnemyAI>& t);

  private:
    void Movement();
    // The enemy's side of the hero, by the first character of its name: it stands at hero - `side`.
    // False for a name that does not chase.
    bool Side(engine::Vector3& side) const;
    void GoToRandomPatrolPoint();
    void UpdateBar();
};
