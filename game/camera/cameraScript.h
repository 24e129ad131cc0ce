#pragma once
// cameraScript: a follow camera 1 m above and 5 m behind (along world -z) the object tagged "Player",
// found once on start. It never turns the camera.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
}

class cameraScript : public engine::Component {
  public:
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<cameraScript>& t);

  private:
    engine::Ref<engine::GameObject> player;
};
