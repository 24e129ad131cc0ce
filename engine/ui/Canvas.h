#pragma once
// Canvas: the root of a screen-space UI. Its rect is the whole screen measured in canvas units: the
// layout is authored for `referenceResolution` and scaled to the screen, so a 1280x720 layout fills a
// 1920x1080 screen with `scaleFactor` 1.5.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas final : public Component {
  public:
    // The screen, in pixels. Headless runs keep 1280x720; the window sets it when its size changes, and
    // every RectTransform hears of the change at the end of that frame.
    static inline Vector2 screenSize{1280.0f, 720.0f};

    // Canvas units the layout is authored in; (0, 0) or less: one unit per screen pixel.
    Vector2 referenceResolution{1280.0f, 720.0f};
    // How the scale follows the screen: 0 by the width, 1 by the height, between: blended (in log space,
    // so a screen twice as wide and half as high keeps scale 1 at 0.5).
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // higher canvases draw over lower ones

    float scaleFactor() const;  // screen pixels per canvas unit
    Vector2 size() const;       // the screen in canvas units
    Rect rect() const { return Rect(Vector2(), size()); }

    static void Reflect(TypeBuilder<Canvas>& t);
};

}  // namespace engine
