#pragma once
// MotionTrail: a fading streak behind a moving object. Each time the object has moved `spacing` m it
// leaves a short BeamFlash from where it was to where it is, which thins and fades over `life` s on its
// own; so the trail outlives the object by `life` and needs no cleanup when the object goes.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

template <class T>
class TypeBuilder;

class MotionTrail final : public Component {
  public:
    Color color{1.0f, 0.8f, 0.4f, 0.9f};
    float width = 0.12f;    // m across where it leaves the object
    float life = 0.25f;     // s each piece lasts
    float spacing = 0.15f;  // m of travel per piece; a long frame makes one long piece, not a gap

    void Start() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<MotionTrail>& t);

  private:
    Vector3 last_;
};

}  // namespace engine
