#pragma once
// CameraMove: orbits its camera round `target`, steered by the touch-controls layer's "Mouse X",
// "Mouse Y" (drag) and "Mouse ScrollWheel" (zoom). It runs after every frame's updates, so it sees where
// the target ended up. No target: the camera is left where it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/camera/OrbitSettings.h"

namespace engine {
class Transform;
}

class CameraMove : public engine::Component {
  public:
    engine::Ref<engine::Transform> target;
    OrbitSettings orbitSettings;
    engine::Ref<engine::Transform> m_transform;  // the camera's own, taken on every enable

    void OnEnable() override;
    void LateUpdate() override;
    // Starts the orbit from where the camera stands now: its yaw, its pitch and the wanted distance.
    void InitializeMouseOrbit();

    static void Reflect(engine::TypeBuilder<CameraMove>& t);

  private:
    float m_orbitX = 0.0f;         // yaw, degrees
    float m_orbitY = 0.0f;         // pitch, degrees
    float m_orbitDistance = 0.0f;  // metres, eases toward orbitSettings.distance
};
