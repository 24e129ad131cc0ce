#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"

namespace engine {

template <class T>
void UiSystem::Compact(std::vector<T*>& items, std::size_t& holes) {
    if (holes == 0 || passes_ > 0) return;
    std::size_t w = 0;
    for (T* item : items) {
        if (!item) continue;
        item->uiSlot_ = w;
        items[w++] = item;
    }
    items.resize(w);
    holes = 0;
}

void UiSystem::Add(RectTransform* rt) {
    if (rt->uiSlot_ != RectTransform::kNoSlot) return;
    rt->uiSlot_ = rects_.size();
    rt->lastRect_ = rt->rect();
    rects_.push_back(rt);
}

void UiSystem::Remove(RectTransform* rt) {
    if (rt->uiSlot_ == RectTransform::kNoSlot) return;
    rects_[rt->uiSlot_] = nullptr;
    rt->uiSlot_ = RectTransform::kNoSlot;
    ++rectHoles_;
}

void UiSystem::Add(Tween* tween) {
    if (tween->uiSlot_ != Tween::kNoSlot) return;
    tween->uiSlot_ = tweens_.size();
    tweens_.push_back(tween);
}

void UiSystem::Remove(Tween* tween) {
    if (tween->uiSlot_ == Tween::kNoSlot) return;
    tweens_[tween->uiSlot_] = nullptr;
    tween->uiSlot_ = Tween::kNoSlot;
    ++tweenHoles_;
}

void UiSystem::Animate(float deltaTime) {
    ++passes_;
    // By index: a tween's onComplete may enable another Tween (appended, ticked from next frame on).
    for (std::size_t i = 0, n = tweens_.size(); i < n; ++i)
        if (Tween* t = tweens_[i]) t->Tick(deltaTime, Time::unscaledDeltaTime);
    --passes_;
    Compact(tweens_, tweenHoles_);
}

void UiSystem::EndFrame() {
    RefreshLayout();
}

void UiSystem::RefreshLayout() {
    // Rects computed under one stamp are reused within it (see RectTransform::memoStamp_). Game callbacks
    // run with the memo off, and a new stamp follows them, as they may move things.
    static std::uint64_t stamps = 0;
    RectTransform::memoStamp_ = ++stamps;
    ++passes_;
    std::vector<Component*> receivers;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        RectTransform* rt = rects_[i];
        if (!rt) continue;
        const Rect now = rt->rect();
        if (now == rt->lastRect_) continue;
        rt->lastRect_ = now;
        // The callbacks may add or disable components: call the ones there now.
        receivers.clear();
        for (const auto& c : rt->gameObject()->components())
            if (c.get() != rt && c.get() != rt->transform()) receivers.push_back(c.get());
        if (receivers.empty()) continue;
        RectTransform::memoStamp_ = 0;
        for (Component* c : receivers) {
            if (!c->isActiveAndEnabled()) continue;
            World::Guarded(c, "OnRectTransformDimensionsChange",
                           [&] { c->OnRectTransformDimensionsChange(); });
        }
        RectTransform::memoStamp_ = ++stamps;
    }
    --passes_;
    RectTransform::memoStamp_ = 0;
    Compact(rects_, rectHoles_);
}

}  // namespace engine
