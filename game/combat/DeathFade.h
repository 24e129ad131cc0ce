#pragma once
// DeathFade: a dead fighter lies where he fell for a moment, then fades out before his object is
// removed (the removal itself stays with the health component: 3 s after death). Put on the fighter at
// the moment of death. The nameplate goes first (a dead man's "0%" is noise), then the body.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class CanvasGroup;
class MeshRenderer;
}  // namespace engine

class DeathFade : public engine::Component {
  public:
    float plateTime = 0.5f;   // s for the nameplate to fade out
    float bodyStart = 1.6f;   // s lying still in full colour: the fall reads first
    float bodyTime = 1.2f;    // s of fading; done at 2.8 s, inside the 3 s before removal

    float age() const { return age_; }   // s since death
    float bodyAlpha() const;             // 1 to 0 over bodyStart..bodyStart + bodyTime
    float plateAlpha() const;            // 1 to 0 over 0..plateTime

    void Start() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<DeathFade>& t);

  private:
    void Apply();
    struct Saved {
        engine::Ref<engine::MeshRenderer> renderer;
        float alpha;
    };
    std::vector<Saved> saved_;
    engine::Ref<engine::CanvasGroup> plate_;
    float age_ = 0.0f;
};
