/*
 * Keeps a position within 0..1 and shows it by moving the handle's anchors. Both setters go
 * through Set, which hands clamping and redrawing to the shared StoreValue.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Scrollbar::Clamp(float v) const {
    // NaN fails both comparisons below, so it has to be replaced first.
    if (std::isnan(v)) v = 0.0f;
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    if (numberOfSteps > 1) {
        // Five positions have four gaps: 0.3 becomes 1.2, rounds to 1 and gives 0.25.
        const float steps = static_cast<float>(numberOfSteps - 1);
        v = std::nearbyint(v * steps) / steps;
    }
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    StoreValue(
        value_, v, notify, onValueChanged, [this](float x) { return Clamp(x); }, [this] { UpdateVisuals(); });
}

void Scrollbar::SetSize(float s) {
    size_ = std::isnan(s) ? 0.0f : (s < 0.0f ? 0.0f : (s > 1.0f ? 1.0f : s));
    UpdateVisuals();
}

void Scrollbar::Awake() {
    // Values stored while the scene was being built are still raw, so they are clamped here,
    // without firing onValueChanged.
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* rt = handleRect.get();
    if (!rt) return;
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // The handle travels only the track it leaves free: value 0.25 with size 0.2 gives 0.2 to 0.4,
    // or 0.6 to 0.8 when reversed.
    float start = GetValue() * (1.0f - size_);
    if (reversed) start = 1.0f - size_ - start;
    const float end = start + size_;
    rt->anchorMin = horizontal ? Vector2(start, 0.0f) : Vector2(0.0f, start);
    rt->anchorMax = horizontal ? Vector2(end, 1.0f) : Vector2(1.0f, end);
}

void Scrollbar::Reflect(TypeBuilder<Scrollbar>& t) {
    t.base<Selectable>()
        .field<&Scrollbar::numberOfSteps>("numberOfSteps")
        .field<&Scrollbar::direction>("direction")
        .field<&Scrollbar::handleRect>("handleRect")
        .field<&Scrollbar::onValueChanged>("onValueChanged")
        .property<&Scrollbar::GetValue, &Scrollbar::SetValue>("value")
        .property<&Scrollbar::GetSize, &Scrollbar::SetSize>("size")
        .method<&Scrollbar::SetValue>("SetValue")
        .method<&Scrollbar::SetValueWithoutNotify>("SetValueWithoutNotify");
}

}  // namespace engine
