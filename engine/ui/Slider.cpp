/*
 * Keeps a number within a range and shows it by anchoring the fill and the handle. A set value
 * passes through Clamp, then UpdateVisuals turns it into a fraction of the range and Place turns
 * that into anchors along the direction.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Anchors a rect to show `fraction` of its parent along `direction`: from the start (fill) or at a point
// (handle, when `point` is set).
void Place(RectTransform* rt, SliderDirection direction, float fraction, bool point) {
    // Both rects are optional, so a null one is skipped.
    if (!rt) return;
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // A fraction of 0.25 fills 0 to 0.25, or 0.75 to 1 when reversed; the handle's two anchors
    // meet at 0.25 or 0.75.
    float lo = reversed ? 1.0f - fraction : 0.0f;
    float hi = reversed ? 1.0f : fraction;
    if (point) lo = hi = reversed ? 1.0f - fraction : fraction;
    Vector2 min = horizontal ? Vector2(lo, 0.0f) : Vector2(0.0f, lo);
    Vector2 max = horizontal ? Vector2(hi, 1.0f) : Vector2(1.0f, hi);
    rt->anchorMin = min;
    rt->anchorMax = max;
}
}  // namespace

float Slider::Clamp(float v) const {
    // Ordering the bounds first lets a range given backwards clamp like any other.
    const float lo = std::fmin(minValue, maxValue);
    const float hi = std::fmax(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = v < lo ? lo : (v > hi ? hi : v);
    if (wholeNumbers) v = std::nearbyint(v);  // halves to even, as game code's rounding does
    return v;
}

void Slider::Set(float v, bool notify) {
    StoreValue(
        value_, v, notify, onValueChanged, [this](float x) { return Clamp(x); }, [this] { UpdateVisuals(); });
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (minValue == maxValue) return 0.0f;
    // The signs cancel in a backwards range: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    float f = (GetValue() - minValue) / (maxValue - minValue);
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * fraction);
}

// Brings a raw value from scene building into range and places the rects, without firing
// onValueChanged.
void Slider::Awake() {
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float f = normalizedValue();
    Place(fillRect.get(), direction, f, false);
    Place(handleRect.get(), direction, f, true);
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.base<Selectable>()
        .field<&Slider::minValue>("minValue")
        .field<&Slider::maxValue>("maxValue")
        .field<&Slider::wholeNumbers>("wholeNumbers")
        .field<&Slider::direction>("direction")
        .field<&Slider::fillRect>("fillRect")
        .field<&Slider::handleRect>("handleRect")
        .field<&Slider::onValueChanged>("onValueChanged")
        .property<&Slider::GetValue, &Slider::SetValue>("value")
        .method<&Slider::SetValue>("SetValue")
        .method<&Slider::SetValueWithoutNotify>("SetValueWithoutNotify");
}

}  // namespace engine
