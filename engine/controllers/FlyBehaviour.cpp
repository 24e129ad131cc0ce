/*
 * Flies a hero from stick, keys and axes, and tilts a child model to suit the motion. Flight
 * starts in TakeOff and ends in Land; the key, the `flying` property and OnDisable all go through
 * them, so gravity and the animator flag change along with the state. Update builds a world
 * velocity, stores it in velocity_ and moves the hero with it, or lands when descending close to
 * the ground. LateUpdate derives the lean from velocity_ and the change of heading, and also runs
 * on foot so that the lean eases out after landing.
 */
#include "engine/controllers/FlyBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/controllers/CameraRelative.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// The ground probe starts this far above the hero's position, so a hero standing with its pivot at
// its feet still finds the floor under it.
constexpr float kProbeLift = 0.1f;  // m

// Null for a missing, disabled or kinematic body; Update then moves the transform itself.
Rigidbody* DynamicBody(const Component* c) {
    Rigidbody* body = c->GetComponent<Rigidbody>();
    return body && body->enabled && !body->isKinematic ? body : nullptr;
}
}  // namespace

// Keys are exposed as text through name properties, and `flying` through its setter, so writing it
// from outside runs the whole take-off or landing.
void FlyBehaviour::Reflect(TypeBuilder<FlyBehaviour>& t) {
    t.property<&FlyBehaviour::IsFlying, &FlyBehaviour::SetFlying>("flying")
        .property<&FlyBehaviour::FlyKeyName, &FlyBehaviour::SetFlyKeyName>("flyKey")
        .field<&FlyBehaviour::cameraTransform>("cameraTransform")
        .field<&FlyBehaviour::flySpeed>("flySpeed")
        .field<&FlyBehaviour::climbSpeed>("climbSpeed")
        .field<&FlyBehaviour::turnSpeed>("turnSpeed")
        .property<&FlyBehaviour::ClimbKeyName, &FlyBehaviour::SetClimbKeyName>("climbKey")
        .property<&FlyBehaviour::SinkKeyName, &FlyBehaviour::SetSinkKeyName>("sinkKey")
        .field<&FlyBehaviour::climbAxis>("climbAxis")
        .field<&FlyBehaviour::followCameraPitch>("followCameraPitch")
        .field<&FlyBehaviour::takeOffLift>("takeOffLift")
        .field<&FlyBehaviour::takeOffTime>("takeOffTime")
        .field<&FlyBehaviour::landDistance>("landDistance")
        .field<&FlyBehaviour::flyBool>("flyBool")
        .field<&FlyBehaviour::leanChild>("leanChild")
        .field<&FlyBehaviour::hoverLean>("hoverLean")
        .field<&FlyBehaviour::maxLean>("maxLean")
        .field<&FlyBehaviour::maxBank>("maxBank")
        .field<&FlyBehaviour::bankTurnRate>("bankTurnRate")
        .field<&FlyBehaviour::leanSharpness>("leanSharpness")
        .method<&FlyBehaviour::ToggleFly>("ToggleFly")
        .method<&FlyBehaviour::TakeOff>("TakeOff")
        .method<&FlyBehaviour::Land>("Land");
}

void FlyBehaviour::ToggleFly() {
    if (flying) {
        Land();
    } else {
        TakeOff();
    }
}

void FlyBehaviour::TakeOff() {
    // A disabled behaviour would never steer nor land: the hero would hang without gravity.
    if (flying || !isActiveAndEnabled()) return;
    flying.value_ = true;
    liftLeft_ = takeOffTime;
    velocity_ = Vector3::zero();
    if (Rigidbody* body = DynamicBody(this)) {
        // Remembered so that Land gives back the setting the body had, rather than turning gravity
        // on for a body that flew without it.
        gravityBeforeFlight_ = body->useGravity;
        body->useGravity = false;
        body->velocity = {0.0f, takeOffLift, 0.0f};
    }
    SetAnimatorBool(true);
}

void FlyBehaviour::Land() {
    if (!flying) return;
    flying.value_ = false;
    liftLeft_ = 0.0f;
    velocity_ = Vector3::zero();
    if (Rigidbody* body = DynamicBody(this)) {
        body->useGravity = gravityBeforeFlight_;
        // Sideways and upward speed are dropped but a fall goes on: y of -3 stays -3, y of 2
        // becomes 0.
        body->velocity = {0.0f, std::min(body->velocity.y, 0.0f), 0.0f};
    }
    SetAnimatorBool(false);
}

void FlyBehaviour::Update() {
    // Read before the flight check, since the same key must also work on the ground; a take-off is
    // steered in the same frame.
    if (flyKey != KeyCode::None && TouchControls::GetKeyDown(flyKey)) ToggleFly();
    if (!flying) return;

    float dt = Time::deltaTime;
    float h = TouchControls::GetAxis("Horizontal");
    float v = TouchControls::GetAxis("Vertical");
    float climb = ClimbInput();

    Transform* camera = controllers::ResolveCamera(cameraTransform, mainCamera_);
    Vector3 move = controllers::StickDirection(camera, h, v, followCameraPitch) * flySpeed;
    move.y += climb * climbSpeed;
    // For takeOffTime seconds the hero rises at takeOffLift or faster, and the ground check is
    // skipped; otherwise a sinking input could land it again on the spot.
    if (liftLeft_ > 0.0f) {
        move.y = std::max(move.y, takeOffLift);
        liftLeft_ -= dt;
    } else if (move.y < 0.0f && NearGround()) {
        // Returning here keeps the velocity Land has just set; going on would overwrite it with
        // this frame's descent.
        Land();
        return;
    }
    velocity_ = move;

    if (Rigidbody* body = DynamicBody(this)) {
        // Kept off every frame: something else (a Rigidbody added or re-enabled) may have turned it on.
        body->useGravity = false;
        // A velocity is per second and physics does the stepping, so dt appears only in the
        // Translate branch.
        body->velocity = move;
    } else {
        transform()->Translate(move * dt, Space::World);
    }
    // Only the horizontal part of the move counts, so a purely vertical climb or a hover keeps the
    // heading.
    controllers::TurnToward(transform(), move, turnSpeed * dt);
}

float FlyBehaviour::ClimbInput() const {
    float climb = 0.0f;
    if (climbKey != KeyCode::None && TouchControls::GetKey(climbKey)) climb += 1.0f;
    if (sinkKey != KeyCode::None && TouchControls::GetKey(sinkKey)) climb -= 1.0f;
    if (!climbAxis.empty()) climb += TouchControls::GetAxis(climbAxis);
    // Keys and axis add up, so the sum is capped: climb key 1 plus axis 0.5 gives 1, and both keys
    // together cancel out.
    return std::clamp(climb, -1.0f, 1.0f);
}

void FlyBehaviour::LateUpdate() {
    const float yaw = transform()->eulerAngles().y;
    const float dt = Time::deltaTime;
    float turnRate = 0.0f;  // degrees/s, positive turning right (clockwise seen from above)
    // DeltaAngle takes the short way round: from 359 to 1 degrees in 0.02 s is +2 degrees, or 100
    // degrees/s, not a spin of -358. The first frame has no earlier yaw to compare with.
    if (haveYaw_ && dt > 0.0f) turnRate = Mathf::DeltaAngle(lastYaw_, yaw) / dt;
    lastYaw_ = yaw;
    haveYaw_ = true;

    float pitchGoal = 0.0f, rollGoal = 0.0f;
    if (flying) {
        const Vector3 flat{velocity_.x, 0.0f, velocity_.z};
        const float speedShare = flySpeed > 0.0f ? std::min(flat.magnitude() / flySpeed, 1.0f) : 0.0f;
        // Blends from hoverLean at rest to maxLean at full horizontal speed: with 5 and 25, half
        // speed gives 15 degrees.
        pitchGoal = hoverLean + (maxLean - hoverLean) * speedShare;
        const float turnShare = bankTurnRate > 0.0f ? std::clamp(turnRate / bankTurnRate, -1.0f, 1.0f) : 0.0f;
        // Scaled by speed as well, so turning on the spot does not bank: maxBank 30, half the
        // bankTurnRate and half speed give 7.5 degrees.
        rollGoal = maxBank * turnShare * speedShare;
    }
    if (dt > 0.0f || leanSharpness <= 0.0f) {
        // Exponential easing gives the same result however the time is cut into frames: at
        // sharpness 5, one step of 0.1 s or two of 0.05 s both close about 39% of the gap. Zero or
        // less snaps to the goal.
        const float k = leanSharpness <= 0.0f ? 1.0f : 1.0f - std::exp(-leanSharpness * dt);
        leanPitch_ += (pitchGoal - leanPitch_) * k;
        leanRoll_ += (rollGoal - leanRoll_) * k;
    }

    if (leanChild.empty()) return;
    // The lookup is repeated when the path changes or no child is held, so one that appears later
    // is picked up.
    if (!leaned_ || leanedPath_ != leanChild) {
        leanedPath_ = leanChild;
        leaned_ = Ref<Transform>(transform()->Find(leanChild));
        // written_ belongs to the previous child, so the new one's current rotation must be taken
        // as its base pose.
        wrote_ = false;
    }
    Transform* child = leaned_.get();
    if (!child) return;
    // Whatever posed the child this frame (an animation) wrote its rotation afresh; if nothing did, it
    // still holds our own last write, and the lean goes on the pose we leaned last time.
    const Quaternion now = child->localRotation();
    const bool untouched =
        wrote_ && now.x == written_.x && now.y == written_.y && now.z == written_.z && now.w == written_.w;
    // Taking our own leaned rotation as the base would add the lean again each frame and slowly
    // spin the child.
    if (!untouched) poseBase_ = now;
    if (std::fabs(leanPitch_) < 1e-3f && std::fabs(leanRoll_) < 1e-3f) {
        if (wrote_) child->SetLocalRotation(poseBase_);  // upright again: hand the pose back untouched
        wrote_ = false;
        return;
    }
    // In the hero's own frame: pitch about its right, roll about its forward (right bank: negative z).
    child->SetLocalRotation(Quaternion::Euler(leanPitch_, 0.0f, -leanRoll_) * poseBase_);
    written_ = child->localRotation();  // as stored (normalised), so next frame's comparison is exact
    wrote_ = true;
}

void FlyBehaviour::OnDisable() {
    // Restores gravity and clears the animator flag, as Update will not be there to land; does
    // nothing on foot.
    Land();
}

// Repeating the current state has no effect: true during flight does not restart the lift. True on
// a disabled behaviour leaves it grounded.
void FlyBehaviour::SetFlying(bool value) {
    if (value) {
        TakeOff();
    } else {
        Land();
    }
}

std::string FlyBehaviour::ClimbKeyName() const {
    return KeyCodeName(climbKey);
}

void FlyBehaviour::SetClimbKeyName(const std::string& name) {
    SetKeyByName(climbKey, "climbKey", name);
}

std::string FlyBehaviour::SinkKeyName() const {
    return KeyCodeName(sinkKey);
}

void FlyBehaviour::SetSinkKeyName(const std::string& name) {
    SetKeyByName(sinkKey, "sinkKey", name);
}

std::string FlyBehaviour::FlyKeyName() const {
    return KeyCodeName(flyKey);
}

void FlyBehaviour::SetFlyKeyName(const std::string& name) {
    SetKeyByName(flyKey, "flyKey", name);
}

// An unknown name is logged and the old key stays in force. The object's name is added to the
// message only when there is an object to ask.
void FlyBehaviour::SetKeyByName(KeyCode& key, const char* field, const std::string& name) {
    if (auto found = KeyCodeFromName(name)) {
        key = *found;
        return;
    }
    std::string who =
        gameObject() ? "FlyBehaviour on '" + gameObject()->name() + "'" : std::string("FlyBehaviour");
    Log::Error(who + ": " + field + " '" + name +
               "' is not a key name (expected e.g. \"F\", \"Space\" or \"None\"); kept " + KeyCodeName(key));
}

void FlyBehaviour::SetAnimatorBool(bool value) {
    if (flyBool.empty()) return;
    if (Animator* animator = GetComponent<Animator>()) animator->SetBool(flyBool, value);
}

// The lift is added to the ray's length too, so landDistance is measured from the pivot: 0.5 m
// gives a 0.6 m ray ending 0.5 m below it.
bool FlyBehaviour::NearGround() const {
    const Transform* self = transform();
    Vector3 origin = self->position() + Vector3::up() * kProbeLift;
    // All hits are needed, not just the nearest, because the hero's own colliders may lie between
    // the origin and the floor.
    auto hits = Physics::RaycastAll(origin, Vector3::down(), landDistance + kProbeLift, Physics::kAllLayers,
                                    QueryTriggerInteraction::Ignore);
    for (const RaycastHit& hit : hits) {
        const Transform* other = hit.transform();
        if (other && other != self && !other->IsChildOf(self)) return true;
    }
    return false;
}

}  // namespace engine
