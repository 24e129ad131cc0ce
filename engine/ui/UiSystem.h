#pragma once
// UiSystem: the UI service of a world, made when the first RectTransform or Tween wakes. It advances
// tweens in the frame's animation step (after routines) and, at the end of the frame, tells each object
// whose RectTransform rect changed since the last look (OnRectTransformDimensionsChange on its enabled
// components, each call guarded).
#include <cstddef>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class RectTransform;
class Tween;

class UiSystem final : public System {
  public:
    void Animate(float deltaTime) override;
    void EndFrame() override;

    // Compares every enabled RectTransform's rect with the last one seen and notifies the changed ones.
    // The frame does this at its end; call it to hear of a change at once.
    void RefreshLayout();

    // Enabled RectTransforms in the order they were enabled (the renderer walks them); may hold nulls.
    const std::vector<RectTransform*>& rectTransforms() const { return rects_; }

  private:
    friend class RectTransform;
    friend class Tween;
    void Add(RectTransform* rt);
    void Remove(RectTransform* rt);
    void Add(Tween* tween);
    void Remove(Tween* tween);
    template <class T>
    void Compact(std::vector<T*>& items, std::size_t& holes);

    // Removed entries leave null holes, compacted after the next pass over the list.
    std::vector<RectTransform*> rects_;
    std::vector<Tween*> tweens_;
    std::size_t rectHoles_ = 0;
    std::size_t tweenHoles_ = 0;
    int passes_ = 0;  // passes under way (a callback may start another)
};

}  // namespace engine
