/*
 * Reads a fighter's animator each frame to find out whether a blow is on its way, and shows or
 * hides two red shapes to match. Start makes both shapes once, hidden; LateUpdate then calls Read
 * for the striking limb and progress, finds that limb's transform and places the glint on it. No
 * wind-up state is kept between frames, so an interrupted attack drops the cue as soon as the
 * animator no longer reports it.
 */
#include "game/combat/StrikeCue.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/leftHand.h"
#include "game/common/rightFoot.h"
#include "game/common/rightHand.h"

namespace {

constexpr engine::Color kCueRed{1.0f, 0.08f, 0.05f, 1.0f};
constexpr float kGlintSize = 0.16f;     // m across at the start of the wind-up; doubles by the hit
constexpr float kMarkerHeight = 2.02f;  // m above his feet: just over the head, under the nameplate
constexpr float kMarkerSize = 0.16f;    // m

// The shape starts inactive, so nothing shows before the first wind-up is read.
engine::MeshRenderer* MakeShape(engine::Transform* parent, const char* name, engine::PrimitiveType mesh) {
    engine::GameObject* go = engine::World::Current()->CreateGameObject(name, parent);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->color = kCueRed;
    go->SetActive(false);
    return r;
}

}  // namespace

// Looks first at the state being entered, then at the current one, and last at waiting triggers,
// so a blow already playing takes precedence over one merely requested.
StrikeCue::WindUp StrikeCue::Read(const engine::Animator& anim) {
    auto fromState = [](const engine::AnimatorStateInfo& s) -> WindUp {
        // Progress is the share of the time to the hit: Punch1 lands at 0.45, so a normalized time
        // of 0.225 gives 0.5. From the hit time on, the state no longer matches and the cue ends.
        for (const Strike& k : kStrikes)
            if (s.IsName(k.state) && s.normalizedTime < k.hit)
                return {k.limb, std::clamp(s.normalizedTime / k.hit, 0.0f, 1.0f)};
        return {};
    };
    if (anim.IsInTransition(0)) {
        WindUp next = fromState(anim.NextState(0));
        if (next.limb != Limb::None) return next;
    }
    WindUp current = fromState(anim.CurrentState(0));
    if (current.limb != Limb::None) return current;
    // A trigger can be set before the animator has begun its transition; reporting progress 0
    // shows the cue during that wait. Strikes with a null trigger are found by their state alone.
    for (const Strike& k : kStrikes)
        if (k.trigger && anim.IsTriggerSet(k.trigger)) return {k.limb, 0.0f};
    return {};
}

// LateUpdate switches the glint and the marker together, so the glint answers for both. Before
// Start there is no glint and the result is false.
bool StrikeCue::shown() const {
    return glint_ && glint_->gameObject()->activeSelf();
}

void StrikeCue::Start() {
    anim_ = GetComponent<engine::Animator>();
    glint_ = MakeShape(transform(), "StrikeGlint", engine::PrimitiveType::Sphere);
    marker_ = MakeShape(transform(), "StrikeMarker", engine::PrimitiveType::Box);
    // A diamond: the box turned onto a corner, facing the same way as the fighter.
    marker_->transform()->SetLocalPosition({0.0f, kMarkerHeight, 0.0f});
    marker_->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 45.0f));
    marker_->transform()->SetLocalScale({kMarkerSize, kMarkerSize, kMarkerSize * 0.4f});
}

// The limb is found by the marker component on it, not by a bone name. A figure without that
// marker gives null, and LateUpdate then hides the cue.
engine::Transform* StrikeCue::LimbTransform(Limb limb) const {
    engine::Component* marker = nullptr;
    switch (limb) {
        case Limb::LeftHand:
            marker = GetComponentInChildren<leftHand>(true);
            break;
        case Limb::RightHand:
            marker = GetComponentInChildren<rightHand>(true);
            break;
        case Limb::RightFoot:
            marker = GetComponentInChildren<rightFoot>(true);
            break;
        case Limb::None:
            break;
    }
    return marker ? marker->transform() : nullptr;
}

void StrikeCue::LateUpdate() {
    // Without an Animator on the fighter, the shapes stay hidden as Start made them.
    if (!anim_ || !glint_ || !marker_) return;
    const WindUp w = Read(*anim_);
    engine::Transform* limb = w.limb == Limb::None ? nullptr : LimbTransform(w.limb);
    const bool show = limb != nullptr;
    glint_->gameObject()->SetActive(show);
    marker_->gameObject()->SetActive(show);
    if (!show) return;
    // Animation has run by LateUpdate: the glint sits on the limb where it is drawn this frame.
    const float size = kGlintSize * (1.0f + w.progress);
    // Halfway to the hit the glint is 0.16 * 1.5 = 0.24 across.
    glint_->transform()->SetPosition(limb->position());
    glint_->transform()->SetLocalScale({size, size, size});
}

void StrikeCue::Reflect(engine::TypeBuilder<StrikeCue>& t) {
    t.method<&StrikeCue::shown>("shown");
}
