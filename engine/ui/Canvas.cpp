/*
 * Converts between screen pixels and canvas units, with one uniform scale for both axes. The scale
 * is worked out from the current fields on each call, so size() follows a change of screen or
 * reference at once.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
    float match = matchWidthOrHeight < 0.0f ? 0.0f : (matchWidthOrHeight > 1.0f ? 1.0f : matchWidthOrHeight);
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // Blends the exponents, then undoes the log. A 2560x720 screen on a 1280x720 reference has
    // logs 1 and 0; at match 0.5 the scale is 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {screenSize.x / s, screenSize.y / s};
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.field<&Canvas::referenceResolution>("referenceResolution")
        .field<&Canvas::matchWidthOrHeight>("matchWidthOrHeight")
        .field<&Canvas::sortingOrder>("sortingOrder");
}

}  // namespace engine
