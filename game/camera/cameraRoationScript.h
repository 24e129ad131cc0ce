#pragma once
// cameraRoationScript: the showcase camera. It starts beside `target` at an absolute height, drops two
// marker objects 5 m to either side of that start, and then keeps looking at the target while it drifts
// toward one marker; within 1 m of it, it draws a marker again (possibly the same one, so it may rest).
#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
}

class cameraRoationScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> target;
    float hight = 0.0f;     // metres above the ground, absolute (not above the target)
    float distance = 0.0f;  // metres along +z from the target
    float speed = 0.0f;     // lerp factor per second toward the marker

    cameraRoationScript();
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<cameraRoationScript>& t);

  private:
    int index = 0;
    engine::List<engine::Ref<engine::GameObject>> camerPoints;  // two, made in Start
};
