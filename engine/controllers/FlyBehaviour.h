#pragma once
// FlyBehaviour: lets the hero fly. ToggleFly / TakeOff / Land are callable by name (the on-screen fly
// button binds to them) and flyKey toggles too. In the air the stick steers relative to the camera,
// with the camera's pitch when followCameraPitch is set; climbKey and sinkKey (held, on the touch-controls
// layer) climb and sink, and so does climbAxis when one is named. While flying, the hero's Rigidbody has
// gravity off and a WalkBehaviour on the object stands aside. Sinking to within landDistance of the
// ground lands the hero.
// The figure leans into the flight: the child leanChild (not the object itself, whose collider stays
// upright) pitches forward with the speed and banks into turns, eased in and out, and straightens on
// landing. It runs in
// LateUpdate on top of whatever posed the child this frame.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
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
    float flySpeed = 8.0f;                   // m/s at full stick
    float climbSpeed = 5.0f;                 // m/s at full climb input
    float turnSpeed = 360.0f;                // degrees/s of turning toward the horizontal direction of flight
    KeyCode climbKey = KeyCode::Space;       // held: climb at climbSpeed; None: no key
    KeyCode sinkKey = KeyCode::LeftControl;  // held: sink at climbSpeed; None: no key
    // Axis read for climbing (> 0) and sinking (< 0), clamped to -1..1, added to the keys; empty: none.
    std::string climbAxis;
    bool followCameraPitch = true;  // pushing forward flies along the camera's view, up or down
    float takeOffLift = 1.0f;       // m/s of climb for the first takeOffTime after taking off
    float takeOffTime = 0.5f;       // s
    float landDistance = 1.2f;      // m below the Transform's position: ground this close while sinking lands
    std::string flyBool;            // Animator bool on the same object set while flying (empty: none)
    std::string leanChild = "Body";  // path of the child that leans (empty or missing: no lean)
    // Degrees of forward pitch on top of the figure's pose: hoverLean when still (negative leans back,
    // upright and ready), maxLean at flySpeed, in proportion between. Our hero's flying pose already
    // lies at 80 degrees: at full speed he flies flat, hovering he stands up at 55.
    float hoverLean = -25.0f;
    float maxLean = 10.0f;
    float maxBank = 35.0f;        // degrees of roll into a turn at bankTurnRate
    float bankTurnRate = 180.0f;  // degrees/s of turning that banks fully
    float leanSharpness = 6.0f;   // 1/s: how fast the lean follows (0 or less: at once)

    void ToggleFly();
    void TakeOff();
    void Land();
    bool IsFlying() const { return flying; }

    // Velocity of flight asked for this frame, m/s (zero on foot).
    Vector3 velocity() const { return velocity_; }

    // The lean applied now, degrees: x forward pitch, z roll (positive banks to the right).
    Vector3 lean() const { return {leanPitch_, 0.0f, leanRoll_}; }

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<FlyBehaviour>& t);

  private:
    // The console sets `flying` through this: true takes off, false lands.
    void SetFlying(bool value);
    std::string FlyKeyName() const;
    void SetFlyKeyName(const std::string& name);
    std::string ClimbKeyName() const;
    void SetClimbKeyName(const std::string& name);
    std::string SinkKeyName() const;
    void SetSinkKeyName(const std::string& name);
    void SetKeyByName(KeyCode& key, const char* field, const std::string& name);
    // -1..1 from the climb and sink keys and the climb axis.
    float ClimbInput() const;
    void SetAnimatorBool(bool value);
    // Ground (any collider not on the hero) within landDistance below the hero.
    bool NearGround() const;

    Ref<Transform> mainCamera_;
    Vector3 velocity_;
    float liftLeft_ = 0.0f;                     // s of take-off climb still to go
    bool gravityBeforeFlight_ = true;           // the Rigidbody's useGravity when the hero took off
    float leanPitch_ = 0.0f, leanRoll_ = 0.0f;  // degrees
    float lastYaw_ = 0.0f;                      // degrees, the heading at the last LateUpdate
    bool haveYaw_ = false;
    Ref<Transform> leaned_;   // the child found by leanChild
    std::string leanedPath_;  // the path it was found by
    Quaternion poseBase_;     // the child's rotation before the lean, this frame
    Quaternion written_;      // what the lean wrote last: the same next frame means nobody re-posed it
    bool wrote_ = false;
};

}  // namespace engine
