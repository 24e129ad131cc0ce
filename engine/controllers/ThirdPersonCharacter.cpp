/*
 * Walks a character along a requested world direction unless its Animator holds it in place. Move
 * flattens the direction, tests its length and the Animator, then either drives the motion,
 * heading and walk parameters or stops them through Halt. velocity_ doubles as the walking flag,
 * so Halt runs on the change from walking to standing and not on each idle frame.
 */
#include "engine/controllers/ThirdPersonCharacter.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/controllers/CameraRelative.h"
#include "engine/controllers/GroundMotion.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Stick lengths below this stand: a resting thumb or a pad's drift does not creep.
constexpr float kDeadZone = 0.05f;
}  // namespace

void ThirdPersonCharacter::Reflect(TypeBuilder<ThirdPersonCharacter>& t) {
    t.field<&ThirdPersonCharacter::moveSpeed>("moveSpeed")
        .field<&ThirdPersonCharacter::turnSpeed>("turnSpeed")
        .field<&ThirdPersonCharacter::forwardFloat>("forwardFloat")
        .field<&ThirdPersonCharacter::walkBool>("walkBool")
        .field<&ThirdPersonCharacter::rootedStates>("rootedStates")
        .method<&ThirdPersonCharacter::isWalking>("isWalking")
        .method<&ThirdPersonCharacter::IsRooted>("IsRooted");
}

bool ThirdPersonCharacter::IsRooted() const {
    const Animator* animator = GetComponent<Animator>();
    if (!animator) return false;
    const AnimatorStateInfo current = animator->CurrentState(0);
    // Testing the state being faded into roots the hero from the start of the fade, not only once
    // it is over.
    const AnimatorStateInfo next = animator->NextState(0);
    for (const std::string& state : rootedStates)
        if (current.IsName(state) || next.IsName(state)) return true;
    return false;
}

void ThirdPersonCharacter::Move(Vector3 worldMove) {
    if (!isActiveAndEnabled()) return;
    worldMove.y = 0.0f;
    // The cap keeps a diagonal (1, 1), length 1.41, from outrunning a straight push; a length of
    // 0.5 at moveSpeed 4 walks at 2 m/s.
    float amount = std::fmin(worldMove.magnitude(), 1.0f);
    if (amount < kDeadZone || IsRooted()) {
        if (isWalking()) Halt();
        return;
    }
    velocity_ = worldMove.normalized() * (moveSpeed * amount);
    controllers::DriveHorizontal(*this, velocity_);
    controllers::TurnToward(transform(), velocity_, turnSpeed * Time::deltaTime);
    controllers::SetWalkParameters(*this, forwardFloat, amount, walkBool, true);
}

void ThirdPersonCharacter::OnDisable() {
    if (isWalking()) Halt();
}

void ThirdPersonCharacter::Halt() {
    // isWalking reads this, so zeroing it is what ends the walk for later calls.
    velocity_ = Vector3::zero();
    controllers::StopHorizontal(*this);
    controllers::SetWalkParameters(*this, forwardFloat, 0.0f, walkBool, false);
}

}  // namespace engine
