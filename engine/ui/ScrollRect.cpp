#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
constexpr float kMaxOutside = 0.4f;  // share of an item's width
}  // namespace

float ScrollRect::Travel() const {
    const RectTransform* view = GetComponent<RectTransform>();
    const RectTransform* c = content.get();
    if (!view || !c) return 0.0f;
    return std::max(0.0f, c->rect().width - view->rect().width);
}

void ScrollRect::Apply() {
    RectTransform* view = GetComponent<RectTransform>();
    RectTransform* c = content.get();
    if (!view || !c) return;
    const float value = horizontalScrollbar ? horizontalScrollbar->GetValue() : 0.0f;
    // The content's left edge at the viewport's left, less the travel so far (anchored at its parent's
    // left edge, pivot on its own left edge).
    const Rect v = view->rect();
    c->anchorMin.x = 0.0f;
    c->anchorMax.x = 0.0f;
    c->pivot.x = 0.0f;
    c->anchoredPosition.x = v.x - c->parentRect().x - value * Travel();

    Transform* t = c->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* item = t->GetChild(i)->gameObject();
        auto* rt = item->GetComponent<RectTransform>();
        auto* group = item->GetComponent<CanvasGroup>();
        if (!rt || !group) continue;
        const Rect r = rt->rect();
        const float inside = std::min(r.x + r.width, v.x + v.width) - std::max(r.x, v.x);
        const float share = r.width > 0.0f ? std::clamp(inside / r.width, 0.0f, 1.0f) : 0.0f;
        // Gone while 40 % or more of it is outside, so that at most 40 % of an item is ever drawn past
        // the viewport's edge (the layout keeps that much room beside it).
        group->alpha = std::clamp((share - (1.0f - kMaxOutside)) / kMaxOutside, 0.0f, 1.0f);
        group->blocksRaycasts = share >= 0.999f;
    }
}

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.field<&ScrollRect::content>("content")
        .field<&ScrollRect::horizontalScrollbar>("horizontalScrollbar")
        .method<&ScrollRect::Apply>("Apply");
}

}  // namespace engine
