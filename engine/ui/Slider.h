#pragma once
// Slider: a value between minValue and maxValue. Setting it clamps it (and rounds it with wholeNumbers);
// a change fires onValueChanged, whose methods taking a float receive the new value. The optional fill and
// handle rects are moved to show the value.
#include <utility>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/MethodBinding.h"
#include "engine/ui/PropertyField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Which way the value grows on screen (also used by Scrollbar).
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::pair<SliderDirection, const char*> kNames[] = {
        {SliderDirection::LeftToRight, "leftToRight"},
        {SliderDirection::RightToLeft, "rightToLeft"},
        {SliderDirection::BottomToTop, "bottomToTop"},
        {SliderDirection::TopToBottom, "topToBottom"}};
};

class Slider final : public Selectable {
  public:
    // A minValue above maxValue is taken as the same range the other way round.
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    List<MethodBinding> onValueChanged;

    PropertyField<Slider, float> value{this, &Slider::GetValue, &Slider::SetValue};

    float GetValue() const { return Clamp(value_); }
    // Clamps (and rounds); fires onValueChanged when the value changes, except while the scene that holds
    // the slider is still being built.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    void Awake() override;

    static void Reflect(TypeBuilder<Slider>& t);

  private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    float value_ = 0.0f;
};

}  // namespace engine
