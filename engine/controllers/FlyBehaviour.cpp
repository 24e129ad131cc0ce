#include "engine/controllers/FlyBehaviour.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/controllers/CameraRelative.h"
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

Rigidbody* DynamicBody(const Component* c) {
    Rigidbody* body = c->GetComponent<Rigidbody>();
    return body && body->enabled && !body->isKinematic ? body : nullptr;
}
}  // namespace

void FlyBehaviour::Reflect(TypeBuilder<FlyBehaviour>& t) {
    t.property<&FlyBehaviour::IsFlying, &FlyBehaviour::SetFlying>("flying")
        .property<&FlyBehaviour::FlyKeyName, &FlyBehaviour::SetFlyKeyName>("flyKey")
        .field<&FlyBehaviour::cameraTransform>("cameraTransform")
        .field<&FlyBehaviour::flySpeed>("flySpeed")
        .field<&FlyBehaviour::climbSpeed>("climbSpeed")
        .field<&FlyBehaviour::turnSpeed>("turnSpeed")
        .field<&FlyBehaviour::climbAxis>("climbAxis")
        .field<&FlyBehaviour::followCameraPitch>("followCameraPitch")
        .field<&FlyBehaviour::takeOffLift>("takeOffLift")
        .field<&FlyBehaviour::takeOffTime>("takeOffTime")
        .field<&FlyBehaviour::landDistance>("landDistance")
        .field<&FlyBehaviour::flyBool>("flyBool")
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
        body->velocity = {0.0f, std::min(body->velocity.y, 0.0f), 0.0f};
    }
    SetAnimatorBool(false);
}

void FlyBehaviour::Update() {
    if (flyKey != KeyCode::None && TouchControls::GetKeyDown(flyKey)) ToggleFly();
    if (!flying) return;

    float dt = Time::deltaTime;
    float h = TouchControls::GetAxis("Horizontal");
    float v = TouchControls::GetAxis("Vertical");
    float climb = climbAxis.empty() ? 0.0f : std::clamp(TouchControls::GetAxis(climbAxis), -1.0f, 1.0f);

    Transform* camera = controllers::ResolveCamera(cameraTransform, mainCamera_);
    Vector3 move = controllers::StickDirection(camera, h, v, followCameraPitch) * flySpeed;
    move.y += climb * climbSpeed;
    if (liftLeft_ > 0.0f) {
        move.y = std::max(move.y, takeOffLift);
        liftLeft_ -= dt;
    } else if (move.y < 0.0f && NearGround()) {
        Land();
        return;
    }
    velocity_ = move;

    if (Rigidbody* body = DynamicBody(this)) {
        // Kept off every frame: something else (a Rigidbody added or re-enabled) may have turned it on.
        body->useGravity = false;
        body->velocity = move;
    } else {
        transform()->Translate(move * dt, Space::World);
    }
    controllers::TurnToward(transform(), move, turnSpeed * dt);
}

void FlyBehaviour::OnDisable() {
    Land();
}

void FlyBehaviour::SetFlying(bool value) {
    if (value) {
        TakeOff();
    } else {
        Land();
    }
}

std::string FlyBehaviour::FlyKeyName() const {
    return KeyCodeName(flyKey);
}

void FlyBehaviour::SetFlyKeyName(const std::string& name) {
    if (auto key = KeyCodeFromName(name)) {
        flyKey = *key;
        return;
    }
    std::string who =
        gameObject() ? "FlyBehaviour on '" + gameObject()->name() + "'" : std::string("FlyBehaviour");
    Log::Error(who + ": flyKey '" + name +
               "' is not a key name (expected e.g. \"F\", \"Space\" or \"None\"); kept " +
               KeyCodeName(flyKey));
}

void FlyBehaviour::SetAnimatorBool(bool value) {
    if (flyBool.empty()) return;
    if (Animator* animator = GetComponent<Animator>()) animator->SetBool(flyBool, value);
}

bool FlyBehaviour::NearGround() const {
    const Transform* self = transform();
    Vector3 origin = self->position() + Vector3::up() * kProbeLift;
    auto hits = Physics::RaycastAll(origin, Vector3::down(), landDistance + kProbeLift, Physics::kAllLayers,
                                    QueryTriggerInteraction::Ignore);
    for (const RaycastHit& hit : hits) {
        const Transform* other = hit.transform();
        if (other && other != self && !other->IsChildOf(self)) return true;
    }
    return false;
}

}  // namespace engine
