#pragma once
// HitFlash: a struck figure's colours brightened for a moment, so a blow shows on the one it lands on.
// Flash() puts one on the figure (or restarts the one it has); it gives every MeshRenderer under the
// figure its own colour again when the time is up, keeping whatever alpha a fade has set meanwhile.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

class HitFlash : public engine::Component {
  public:
    static constexpr float kSeconds = 0.1f;  // long enough to see at 30 frames/s, short enough not to blink
    static constexpr float kToWhite = 0.6f;  // how far each colour goes toward white

    // Flashes `figure` for `seconds` of game time.
    static HitFlash* Flash(engine::GameObject* figure, float seconds = kSeconds);

    float remaining = 0.0f;  // s of flash left
    bool lit() const { return !saved_.empty(); }

    void Update() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<HitFlash>& t);

  private:
    void Light();
    void Restore();
    struct Saved {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color color;
    };
    std::vector<Saved> saved_;
};
