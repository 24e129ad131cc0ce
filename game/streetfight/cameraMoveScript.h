#pragma once
// cameraMoveScript: the introduction's fly-through. The main camera drifts from camera point to camera
// point (the children of the object tagged "CameraPoints"), looking at the level's "lookAt", until the
// intro run or the fade into play switches it off.
#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
}

class cameraMoveScript : public engine::Component {
  public:
    // Filled on start from the children of "CameraPoints"; the length comes from the scene (5 unless set).
    engine::List<engine::Ref<engine::GameObject>> points{nullptr, nullptr, nullptr, nullptr, nullptr};
    engine::Ref<engine::GameObject> parentGameObject;
    float speed = 0.0f;  // lerp factor per second toward the next point

  private:
    int point = 0;

  public:
    engine::Ref<engine::GameObject> lookAt;  // empty when the scene has none: the camera does not turn

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<cameraMoveScript>& t);
};
