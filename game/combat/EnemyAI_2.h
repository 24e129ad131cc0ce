#pragma once
// EnemyAI_2: a gang fighter. Every frame it measures its distance to the hero and walks up on the
// navigation mesh or, at arm's length, stands and attacks in a rhythm of quick and slow attacks, backs
// off after some slow ones and comes again; with three or more enemies about they take turns. When the
// hero cannot be reached it wanders. It also holds the counters and routines of the blows it takes and
// deals.
#include <string>
#include <vector>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
}  // namespace engine

class EnemyAI_2 : public engine::Component {
  public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::AnimatorStateInfo stateInfo;

  private:
    int walk = 0;  // hash of the bool "walk"
    bool wait = false;

  public:
    float distance = 0.0f;
    engine::Template hitParticals;

  private:
    int waitCounter = 0;

  public:
    int waitNumber = 0;

  private:
    int walkBackcounter = 0;

  public:
    int walkBackNumber = 0;
    bool walkBack = false;

  private:
    bool oneTime = false;
    bool oneTime1 = false;

  public:
    float force = 0.0f;

  private:
    int hitCount = 0;
    bool knockdown = false;

  public:
    int hitRecived = 0;
    bool enemyKnockdown = false;
    bool shurikenBool = false;

  private:
    bool shurikenBool2 = false;

  public:
    bool thisEnemyState = false;

  private:
    bool stopForce = false;
    engine::NavMeshPath path;
    bool oneTimeRandomPoint = false;
    int attackCounter = 0;

  public:
    EnemyAI_2();
    void Start() override;
    void Update() override;

    bool CheckNockDownState();
    void ThisEnemyState();
    bool checkForOtherEnemies(const std::vector<engine::GameObject*>& enemies);
    void Attack();
    void Rotate();
    bool TrackPlayer();
    engine::Vector3 RandomPoint();
    engine::Routine SetWaitFalse(float time);
    void SetBoolTrue();
    void Shuriken();
    void Hit1andHit2();

    // Blows taken from the hero.
    engine::Routine CheckForknockdown2();
    engine::Routine ApplyForce2();
    engine::Routine lastShort();
    void ForceBolean();

    // Blows dealt to the hero.
    void Check4Hit(int a);
    engine::Routine CheckForknockdown();
    void ApplyForce();
    void Drop();
    void ExplosionEffect();
    engine::Routine StartExplosionEffect();
    engine::Routine ResetTrigger(std::string id);

    // Projectile hits.
    void ReciveDamageOnFireBall();
    engine::Routine KnockDown();

    static void Reflect(engine::TypeBuilder<EnemyAI_2>& t);

  private:
    friend class Fight;
    engine::Vector3 RetreatPoint();
    // The wander search gives up after this many draws; the enemy then stands still for the frame.
    static constexpr int kRandomPointTries = 30;
    bool randomPointFound_ = false;  // the last RandomPoint() found a reachable point
};
