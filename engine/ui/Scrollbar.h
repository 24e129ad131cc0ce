#pragma once
// Scrollbar: a position 0..1 along a track, with a handle `size` (0..1) of the track long. With
// numberOfSteps of 2 or more the value snaps to that many evenly spaced positions. A change fires
// onValueChanged, whose methods taking a float receive the new value.
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/MethodBinding.h"
#include "engine/ui/PropertyField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {

class Scrollbar final : public Selectable {
  public:
    int numberOfSteps = 0;  // 0 or 1: continuous
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> handleRect;  // anchored over its stretch of the track
    List<MethodBinding> onValueChanged;

    PropertyField<Scrollbar, float> value{this, &Scrollbar::GetValue, &Scrollbar::SetValue};
    PropertyField<Scrollbar, float> size{this, &Scrollbar::GetSize, &Scrollbar::SetSize};

    float GetValue() const { return Clamp(value_); }
    // Clamps (and snaps); fires onValueChanged when the value changes, except while the scene that holds
    // the scrollbar is still being built.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float GetSize() const { return size_; }
    void SetSize(float s);

    void Awake() override;

    static void Reflect(TypeBuilder<Scrollbar>& t);

  private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    float value_ = 0.0f;
    float size_ = 0.2f;
};

}  // namespace engine
