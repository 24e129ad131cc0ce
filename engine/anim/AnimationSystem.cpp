#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/time/Time.h"

namespace engine {

AnimationSystem::~AnimationSystem() {
    for (Animator* a : animators_)
        if (a) a->system_ = nullptr;
}

void AnimationSystem::Add(Animator* animator) {
    if (animator->system_) return;
    animator->system_ = this;
    animator->systemSlot_ = animators_.size();
    animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
    if (animator->system_ != this) return;
    animators_[animator->systemSlot_] = nullptr;
    animator->system_ = nullptr;
    ++holes_;
}

void AnimationSystem::Animate(float deltaTime) {
    const float realTime = std::min(Time::unscaledDeltaTime, Time::maximumDeltaTime);
    // By index, and only those there at the start: an event may enable another animator (appended, it
    // starts next frame) or disable one (a hole).
    for (std::size_t i = 0, n = animators_.size(); i < n; ++i) {
        Animator* a = animators_[i];
        if (a && a->isActiveAndEnabled()) a->Advance(a->unscaledTime ? realTime : deltaTime);
    }
    if (holes_ > 0) Compact();
}

void AnimationSystem::Compact() {
    std::size_t w = 0;
    for (Animator* a : animators_) {
        if (!a) continue;
        a->systemSlot_ = w;
        animators_[w++] = a;
    }
    animators_.resize(w);
    holes_ = 0;
}

}  // namespace engine
