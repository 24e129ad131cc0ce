#pragma once
// ScrollRect: a window onto a row of items wider than itself. Its own rect is the viewport; `content`
// (its children are the items) slides sideways as `horizontalScrollbar` goes from 0 (its left edge at the
// viewport's left) to 1 (its right edge at the viewport's right). The renderer does not clip, so an item
// (a child of `content` with a CanvasGroup) fades out as it leaves the viewport, gone once 40 % of it is
// outside; only an item wholly inside can be pressed.
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

class ScrollRect final : public Component {
  public:
    Ref<RectTransform> content;
    Ref<Scrollbar> horizontalScrollbar;

    // Moves the content to the bar's value and fades the items at the edges. Done after every Update, so
    // the frame that moved the bar draws the items where it left them.
    void Apply();
    // Canvas units the content can travel (0 when it fits the viewport).
    float Travel() const;

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

    static void Reflect(TypeBuilder<ScrollRect>& t);
};

}  // namespace engine
