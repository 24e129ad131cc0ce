#pragma once
// Image: a sprite (or a plain colour when there is none) drawn in its RectTransform's rect; a filled
// image shows only `fillAmount` of itself (health bars, timers, cooldown dials).
#include <utility>

#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PropertyField.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
// How a filled image is cut: along an axis, or as a dial sweeping a quarter, a half or a full turn.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<ImageType, const char*> kNames[] = {{ImageType::Simple, "simple"},
                                                                   {ImageType::Sliced, "sliced"},
                                                                   {ImageType::Tiled, "tiled"},
                                                                   {ImageType::Filled, "filled"}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, const char*> kNames[] = {{FillMethod::Horizontal, "horizontal"},
                                                                    {FillMethod::Vertical, "vertical"},
                                                                    {FillMethod::Radial90, "radial90"},
                                                                    {FillMethod::Radial180, "radial180"},
                                                                    {FillMethod::Radial360, "radial360"}};
};

class Image final : public Graphic {
  public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Which edge or corner the fill starts from: for horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    // radial: 0 bottom, 1 right, 2 top, 3 left (the radial90 corners likewise, from lower-left clockwise).
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // 0..1; writes are clamped.
    PropertyField<Image, float> fillAmount{this, &Image::GetFillAmount, &Image::SetFillAmount};

    float GetFillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    static void Reflect(TypeBuilder<Image>& t);

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
