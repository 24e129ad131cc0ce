/*
 * One clock, age_, drives both fades, and each opacity is computed afresh from it, so no error
 * builds up over the frames. Start records the starting alpha of the renderers and finds or adds
 * the CanvasGroup; Update advances the clock and Apply writes the results.
 */
#include "game/combat/DeathFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

float DeathFade::bodyAlpha() const {
    // Avoids dividing by zero: with no fade time the body vanishes in one step at bodyStart.
    if (bodyTime <= 0.0f) return age_ >= bodyStart ? 0.0f : 1.0f;
    // With the defaults, age 2.2 gives 1 - 0.6 / 1.2 = 0.5.
    return std::clamp(1.0f - (age_ - bodyStart) / bodyTime, 0.0f, 1.0f);
}

float DeathFade::plateAlpha() const {
    if (plateTime <= 0.0f) return 0.0f;
    return std::clamp(1.0f - age_ / plateTime, 0.0f, 1.0f);
}

void DeathFade::Start() {
    for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        saved_.push_back({r, r->color.a});
    // A group on the fighter's root reaches the widgets over his head as well.
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    plate_ = group ? group : gameObject()->AddComponent<engine::CanvasGroup>();
    Apply();
}

void DeathFade::Update() {
    age_ += engine::Time::deltaTime;
    Apply();
}

void DeathFade::Apply() {
    const float body = bodyAlpha();
    // Scales the saved alpha, not the current one: a renderer that began at 0.5 stands at 0.25
    // halfway through.
    for (Saved& s : saved_)
        if (s.renderer) s.renderer->color.a = s.alpha * body;
    if (plate_) plate_->alpha = plateAlpha();
}

void DeathFade::Reflect(engine::TypeBuilder<DeathFade>& t) {
    t.field<&DeathFade::plateTime>("plateTime")
        .field<&DeathFade::bodyStart>("bodyStart")
        .field<&DeathFade::bodyTime>("bodyTime")
        .method<&DeathFade::age>("age")
        .method<&DeathFade::bodyAlpha>("bodyAlpha")
        .method<&DeathFade::plateAlpha>("plateAlpha");
}
