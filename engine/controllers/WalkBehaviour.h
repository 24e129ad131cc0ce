#pragma once
// WalkBehaviour: walks the hero on the touch-controls stick ("Horizontal", "Vertical") relative to the
// camera: pushing up walks where the camera looks, flattened onto the ground. The hero turns to face
// its motion. With a Rigidbody on the object the walk sets the body's horizontal velocity and leaves
// the vertical one to gravity; without one it moves the Transform. While a FlyBehaviour on the same
// object is flying, walking does nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Transform;
template <class T>
class TypeBuilder;

class WalkBehaviour final : public Component {
  public:
    // The camera the stick is read against; empty: the object tagged "MainCamera" (none: world axes).
    Ref<Transform> cameraTransform;
    float walkSpeed = 3.0f;     // m/s at full stick
    float runSpeed = 0.0f;      // m/s once the stick is pushed past runThreshold; 0 or less: never runs
    float runThreshold = 0.9f;  // stick magnitude (0..1) from which the hero runs
    float turnSpeed = 720.0f;   // degrees/s of turning toward the direction of motion
    float deadZone = 0.05f;     // stick magnitude below which the hero stands
    // Animator parameters on the same object, set when named (empty: not set).
    std::string speedFloat;  // m/s of walking, 0 when standing
    std::string walkBool;    // true while walking

    // Horizontal velocity the walk asked for this frame, m/s (zero while standing or flying).
    Vector3 velocity() const { return velocity_; }
    bool isWalking() const { return velocity_.sqrMagnitude() > 0.0f; }

    void Update() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<WalkBehaviour>& t);

  private:
    // Stops the hero and resets the animator parameters after a walk.
    void Halt();

    Ref<Transform> mainCamera_;  // the tagged camera, found once and looked up again when it goes
    Vector3 velocity_;
};

}  // namespace engine
