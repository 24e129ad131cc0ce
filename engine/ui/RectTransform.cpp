/*
 * Turns anchors, pivot and offsets into a rectangle by working up the hierarchy: a rect asks its
 * nearest RectTransform ancestor for its rect first, and the canvas or the screen ends the chain.
 * Results are kept per stamp, a static shared by every instance. Enabling and disabling enter and
 * remove the object in the world's UiSystem.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* RectTransform::parentRectTransform() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

Rect RectTransform::parentRect() const {
    if (const RectTransform* parent = parentRectTransform()) return parent->rect();
    if (const Canvas* c = canvas()) return c->rect();
    return Rect(Vector2(), Canvas::screenSize);
}

Rect RectTransform::rect() const {
    if (memoStamp_ == 0) return Compute();
    // A memo from an older stamp is recomputed once; a field changed later under the same stamp is
    // not seen until the stamp moves on.
    if (memoAt_ != memoStamp_) {
        memo_ = Compute();
        memoAt_ = memoStamp_;
    }
    return memo_;
}

Rect RectTransform::Compute() const {
    const RectTransform* parent = parentRectTransform();
    if (!parent) {
        if (const Canvas* own = GetComponent<Canvas>()) return own->rect();
    }
    const Rect p = parent ? parent->rect() : parentRect();
    // With a parent of 800x600 at (0, 0) and the default fields, both region corners are (400,
    // 300), the size is 100x100, and the rect starts at (350, 250).
    const Vector2 regionMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    const Vector2 regionMax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    const Vector2 size = regionMax - regionMin + sizeDelta;
    const Vector2 pivotAt{regionMin.x + (regionMax.x - regionMin.x) * pivot.x + anchoredPosition.x,
                          regionMin.y + (regionMax.y - regionMin.y) * pivot.y + anchoredPosition.y};
    return Rect(Vector2(pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y), size);
}

void RectTransform::Stretch() {
    anchorMin = Vector2::zero();
    anchorMax = Vector2::one();
    anchoredPosition = Vector2::zero();
    sizeDelta = Vector2::zero();
}

void RectTransform::OnEnable() {
    gameObject()->world()->EnsureSystem<UiSystem>().Add(this);
}

// The system may be absent here, in which case there is no list to leave.
void RectTransform::OnDisable() {
    if (UiSystem* ui = gameObject()->world()->GetSystem<UiSystem>()) ui->Remove(this);
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.field<&RectTransform::anchorMin>("anchorMin")
        .field<&RectTransform::anchorMax>("anchorMax")
        .field<&RectTransform::anchoredPosition>("anchoredPosition")
        .field<&RectTransform::sizeDelta>("sizeDelta")
        .field<&RectTransform::pivot>("pivot")
        .method<&RectTransform::Stretch>("Stretch");
}

}  // namespace engine
