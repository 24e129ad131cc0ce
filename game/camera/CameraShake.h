#pragma once
// CameraShake: the coin penalty, whatever the name says; the camera is never moved. DoShake() shows the
// penalty label (when "mode" is 0, also when absent), takes 200 coins from "Cash" when the balance holds
// 200, and the label rises along its own up axis at 30 units per second of game time until the delayed
// call "scoreDeductionoff", 1 s after each DoShake, hides it and puts it back. Triggered from the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
}

class CameraShake : public engine::Component {
  public:
    bool Shaking = false;  // a DoShake waits for its hide call to be scheduled
    engine::Ref<engine::GameObject> scoreDeduction;  // the penalty label

    void Start() override;
    void Update() override;
    void DoShake();
    void scoreDeductionoff();

    static void Reflect(engine::TypeBuilder<CameraShake>& t);

  private:
    engine::Vector3 scoreDeductionPosition;  // the label's start, world position
    bool checking = false;                   // the label is rising
};
