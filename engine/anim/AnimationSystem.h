#pragma once
// AnimationSystem: advances every active, enabled Animator once a frame, in the order they were enabled.
// Animators register themselves when enabled and leave when disabled or destroyed, so the list holds
// no animator that is gone.
#include <cstddef>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class Animator;

class AnimationSystem final : public System {
  public:
    AnimationSystem() = default;
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // Game time, scaled: time scale 0 freezes every animator but those set to unscaled time.
    void Animate(float deltaTime) override;

    void Add(Animator* animator);
    void Remove(Animator* animator);
    std::size_t animatorCount() const { return animators_.size() - holes_; }

  private:
    void Compact();

    std::vector<Animator*> animators_;  // null holes where animators left, compacted after a pass
    std::size_t holes_ = 0;
};

}  // namespace engine
