#pragma once
// ThirdPersonCharacter: the street hero's legs. Move(worldMove) walks the hero along a world direction
// (length 0..1 of moveSpeed) and turns him to face it; an input reader (ThirdPersonUserControl) calls it
// every frame, AI or a test may call it too. With a Rigidbody on the object it sets the body's horizontal
// velocity and leaves the vertical one to gravity; without one it moves the Transform. While the
// object's Animator plays (or fades into) one of rootedStates the hero stands: a blow, a fall and the
// victory dance are played on the spot. Disabled, it stands still and Move does nothing.
//
// Limb contacts. The hero's blows reach an enemy as collisions of his limb colliders, so the street
// scene builds the hero and the enemies like this (checked with real Bullet in LimbContactTest):
//   hero root:  a dynamic Rigidbody with freezeRotation (the walk turns him), a CapsuleCollider for the
//               body, ThirdPersonCharacter, ThirdPersonUserControl, Animator + FigurePose;
//   limbs:      a SphereCollider (not a trigger) on each hand and foot joint object FigurePose turns,
//               tagged "leftHand", "rightHand", "leftFoot", "rightFoot". They join the root's body and
//               follow their posed Transforms every fixed step, also after the hero fell asleep standing;
//   enemy root: a CapsuleCollider and a kinematic Rigidbody (the NavMeshAgent moves the Transform), its
//               EnemyAI beside them. A collider with no Rigidbody works the same.
// When a swung limb begins touching the enemy's collider, the enemy's components get one
// OnCollisionEnter per touch with col.collider / col.gameObject = the limb (its tag readable); a touch
// that stays gives no more, the next swing gives the next one. A fist driven into an enemy pushes the
// hero back a little: the limbs are solid parts of his body.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Vector3.h"

namespace engine {

template <class T>
class TypeBuilder;

class ThirdPersonCharacter final : public Component {
  public:
    float moveSpeed = 4.0f;    // m/s at full stick
    float turnSpeed = 540.0f;  // degrees/s of turning toward the direction of motion
    // Animator parameters on the same object (empty: not set): the speed 0..1 of full, and walking.
    std::string forwardFloat = "Forward";
    std::string walkBool = "walk";
    // States during which the hero does not walk: the five attacks, the victory, a fall and a hit.
    List<std::string> rootedStates{"Punching",        "Flip Kick", "rightLeg", "DoublePunch",
                                   "Roundhouse Kick", "victory",   "Death",    "Hit"};

    // Walks along worldMove (its vertical part ignored; length above 1 counts as 1).
    void Move(Vector3 worldMove);

    // Horizontal velocity asked for by the last Move, m/s (zero while standing, rooted or disabled).
    Vector3 velocity() const { return velocity_; }
    bool isWalking() const { return velocity_.sqrMagnitude() > 0.0f; }
    // The Animator plays or fades into one of rootedStates.
    bool IsRooted() const;

    void OnDisable() override;
    static void Reflect(TypeBuilder<ThirdPersonCharacter>& t);

  private:
    void Halt();

    Vector3 velocity_;
};

}  // namespace engine
