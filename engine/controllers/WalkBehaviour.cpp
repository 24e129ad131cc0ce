/*
 * Turns the stick reading into a horizontal velocity each frame and passes it to the ground-motion
 * helpers and the animator parameters. velocity_ doubles as the walking state: while it is nonzero
 * a walk is under way. Whatever ends a walk clears it and resets the parameters once, so later
 * idle frames leave the body alone.
 */
#include "engine/controllers/WalkBehaviour.h"

#include <cmath>

#include "engine/controllers/CameraRelative.h"
#include "engine/controllers/FlyBehaviour.h"
#include "engine/controllers/GroundMotion.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchControls.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

namespace engine {

void WalkBehaviour::Reflect(TypeBuilder<WalkBehaviour>& t) {
    t.field<&WalkBehaviour::cameraTransform>("cameraTransform")
        .field<&WalkBehaviour::walkSpeed>("walkSpeed")
        .field<&WalkBehaviour::runSpeed>("runSpeed")
        .field<&WalkBehaviour::runThreshold>("runThreshold")
        .field<&WalkBehaviour::turnSpeed>("turnSpeed")
        .field<&WalkBehaviour::deadZone>("deadZone")
        .field<&WalkBehaviour::speedFloat>("speedFloat")
        .field<&WalkBehaviour::walkBool>("walkBool")
        .method<&WalkBehaviour::isWalking>("isWalking");
}

void WalkBehaviour::Update() {
    // In the air the fly behaviour steers; the walk lets go once and then waits.
    if (const FlyBehaviour* fly = GetComponent<FlyBehaviour>(); fly && fly->enabled && fly->flying) {
        // Unlike Halt, this does not call StopHorizontal, so the horizontal motion stays with the
        // flight.
        if (isWalking()) {
            velocity_ = Vector3::zero();
            controllers::SetWalkParameters(*this, speedFloat, 0.0f, walkBool, false);
        }
        return;
    }

    float h = TouchControls::GetAxis("Horizontal");
    float v = TouchControls::GetAxis("Vertical");
    // Both axes at 1 give a length of about 1.41; the cap keeps diagonals from walking faster.
    float stick = std::fmin(std::sqrt(h * h + v * v), 1.0f);
    if (stick < deadZone) {
        if (isWalking()) Halt();
        return;
    }

    Transform* camera = controllers::ResolveCamera(cameraTransform, mainCamera_);
    Vector3 dir = controllers::StickDirection(camera, h, v, false);
    if (dir.sqrMagnitude() <= 0.0f) {
        if (isWalking()) Halt();
        return;
    }
    // With walkSpeed 3 a half-pushed stick gives 1.5 m/s; past the threshold runSpeed applies in
    // full, not scaled by the stick.
    float speed = (runSpeed > 0.0f && stick >= runThreshold) ? runSpeed : walkSpeed * stick;
    velocity_ = dir.normalized() * speed;

    controllers::DriveHorizontal(*this, velocity_);
    controllers::TurnToward(transform(), velocity_, turnSpeed * Time::deltaTime);
    controllers::SetWalkParameters(*this, speedFloat, speed, walkBool, true);
}

// No Update follows once disabled, so a walk in progress has to be ended here.
void WalkBehaviour::OnDisable() {
    if (isWalking()) Halt();
}

void WalkBehaviour::Halt() {
    velocity_ = Vector3::zero();
    // Runs once when the stick is let go: while the hero stands, a knock-back or a push keeps going.
    controllers::StopHorizontal(*this);
    controllers::SetWalkParameters(*this, speedFloat, 0.0f, walkBool, false);
}

}  // namespace engine
