#pragma once
// FlyBehaviour: lets the hero fly. ToggleFly / TakeOff / Land are callable by name (the on-screen fly
// button binds to them) and flyKey toggles too. In the air the stick steers relative to the camera,
// with the camera's pitch when followCameraPitch is set, and climbAxis climbs or sinks. While flying,
// the hero's Rigidbody has gravity off and a WalkBehaviour on the object stands aside. Sinking to
// within landDistance of the ground lands the hero.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Transform;
template <class T>
class TypeBuilder;

class FlyBehaviour final : public Component {
  public:
    // Reads as a bool; only the behaviour itself changes it (TakeOff, Land).
    class FlyingFlag {
      public:
        operator bool() const { return value_; }

      private:
        friend class FlyBehaviour;
        bool value_ = false;
    };
    FlyingFlag flying;

    KeyCode flyKey = KeyCode::F;  // toggles flight on the frame it goes down; None: no key
    // The camera steering is read against; empty: the object tagged "MainCamera" (none: world axes).
    Ref<Transform> cameraTransform;
    float flySpeed = 8.0f;     // m/s at full stick
    float climbSpeed = 5.0f;   // m/s at full climb input
    float turnSpeed = 360.0f;  // degrees/s of turning toward the horizontal direction of flight
    // Axis read for climbing (> 0) and sinking (< 0), clamped to -1..1; empty: none.
    std::string climbAxis = "Mouse ScrollWheel";
    bool followCameraPitch = true;  // pushing forward flies along the camera's view, up or down
    float takeOffLift = 1.0f;       // m/s of climb for the first takeOffTime after taking off
    float takeOffTime = 0.5f;       // s
    float landDistance = 1.2f;      // m below the Transform's position: ground this close while sinking lands
    std::string flyBool;            // Animator bool on the same object set while flying (empty: none)

    void ToggleFly();
    void TakeOff();
    void Land();
    bool IsFlying() const { return flying; }

    // Velocity of flight asked for this frame, m/s (zero on foot).
    Vector3 velocity() const { return velocity_; }

    void Update() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<FlyBehaviour>& t);

  private:
    // The console sets `flying` through this: true takes off, false lands.
    void SetFlying(bool value);
    std::string FlyKeyName() const;
    void SetFlyKeyName(const std::string& name);
    void SetAnimatorBool(bool value);
    // Ground (any collider not on the hero) within landDistance below the hero.
    bool NearGround() const;

    Ref<Transform> mainCamera_;
    Vector3 velocity_;
    float liftLeft_ = 0.0f;            // s of take-off climb still to go
    bool gravityBeforeFlight_ = true;  // the Rigidbody's useGravity when the hero took off
};

}  // namespace engine
