#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN (a 0/0 from game code) counts as empty rather than poisoning the drawing.
    fillAmount_ = std::isnan(amount) ? 0.0f : (amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount));
}

void Image::Reflect(TypeBuilder<Image>& t) {
    t.base<Graphic>()
        .field<&Image::sprite>("sprite")
        .field<&Image::type>("type")
        .field<&Image::fillMethod>("fillMethod")
        .field<&Image::fillOrigin>("fillOrigin")
        .field<&Image::fillClockwise>("fillClockwise")
        .field<&Image::preserveAspect>("preserveAspect")
        .property<&Image::GetFillAmount, &Image::SetFillAmount>("fillAmount");
}

}  // namespace engine
