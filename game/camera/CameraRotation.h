#pragma once
// CameraRotation: free look with the right mouse button, read from the engine's own mouse (not the
// touch-controls layer, so the on-screen trackpad does not turn it). Turns the local Euler angles by
// `speed` degrees per second per unit of "Mouse X" / "Mouse Y", after every frame's updates.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"

class CameraRotation : public engine::Component {
  public:
    void Start() override;
    void LateUpdate() override;
    // x and y each wrapped once: above 360 less 360, then below -360 plus 360; z as given.
    engine::Vector3 clamp(engine::Vector3 v3);

    static void Reflect(engine::TypeBuilder<CameraRotation>& t);

  private:
    engine::Vector3 v3;    // local Euler angles, degrees
    float speed = 100.0f;  // degrees per second per unit of mouse axis
};
