#pragma once
// Fight: the hero's combat controller. Six keys (G, H, K: three-stage combos; E, R, T: laser and two
// projectiles) become animation triggers; before each attack the hero turns to the nearest enemy. The
// attack clips call back by name: Check4Hit when a blow connects, InstantiateObject when a ranged
// object leaves the hand, the slash sounds and the reaction flags.
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class FlyBehaviour;
class Transform;
}  // namespace engine

class Fight : public engine::Component {
  public:
    static inline engine::Ref<Fight> instance;

    engine::Ref<engine::Animator> anim;
    int kick1 = 0, kick2 = 0, kick3 = 0, punch1 = 0, punch2 = 0, kickleft = 0, strongA = 0, strongB = 0,
        strongC = 0;
    engine::AnimatorStateInfo stateInfo;
    engine::Ref<engine::FlyBehaviour> flyBehaviour;
    engine::Ref<engine::Transform> enemy;  // the current target
    int punchIndex = 0;
    float force = 1.0f;
    bool isPlayerReacting = false;
    engine::Ref<engine::Transform> laserPoint, porjectile_4_Point, projectile_3_Point;
    float speed = 800.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Rotate(bool isPorjectile);
    bool isInknockDownState();

    void Check4Hit(int a);
    void InstantiateHitParticals(engine::Vector3 pos);
    void InstantiateObject(int attack);
    void CheckForVictory();
    // Reaction and push on the current target that no code starts; clips may name them.
    engine::Routine CheckForknockdown();
    engine::Routine ApplyForce();

    void PlaySound(const engine::AudioClip& clip);
    void Play_Slash_B();
    void Play_Slash_C();
    void Play_Slash_E();
    void Play_Slash_G();
    void playerReactingTrue();
    void playerReactingFalse();

    // How hard a landed blow reads on screen (spark size, camera kick); the damage rules do not look at it.
    enum class Blow { Light, Finisher, Heavy };
    static Blow BlowKind(int a, const engine::AnimatorStateInfo& state);

    static void Reflect(engine::TypeBuilder<Fight>& t);

  private:
    void FaceTargetInCombo();
    void LaserBeam(engine::Vector3 from, engine::Vector3 direction);
    Blow blow_ = Blow::Light;  // the blow InstantiateHitParticals is resolving
};
