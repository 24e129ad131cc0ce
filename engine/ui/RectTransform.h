#pragma once
// RectTransform: the layout of a UI object, beside its Transform. Its rect is placed inside the parent
// rect (the nearest ancestor's RectTransform, else the canvas, else the screen):
//   - the anchors pick a region of the parent in fractions of its size (0,0 lower-left, 1,1 upper-right):
//     equal anchors a point, different anchors a stretch;
//   - `sizeDelta` is added to that region's size (for point anchors it is the size);
//   - `anchoredPosition` moves the pivot from its place in the region;
//   - `pivot` is the point of the rect, in fractions of its size, that sits there.
// A root Canvas's own RectTransform is the whole canvas whatever its fields say.
// When the computed rect changes (a field, a parent, the screen), the object's enabled components get
// OnRectTransformDimensionsChange at the end of the frame.
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;           // canvas units
    Vector2 sizeDelta{100.0f, 100.0f};  // canvas units
    Vector2 pivot{0.5f, 0.5f};

    // In canvas units, lower-left origin, y up. Computed from the fields each time it is asked.
    Rect rect() const;
    // The rect this one is placed in.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;  // nearest ancestor's, or null
    Canvas* canvas() const;                      // nearest on this object or an ancestor, or null

    // Stretches over the whole parent rect (anchors 0..1, no offsets).
    void Stretch();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<RectTransform>& t);

  private:
    friend class UiSystem;
    Rect Compute() const;
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t uiSlot_ = kNoSlot;  // index in the UiSystem's list while enabled
    Rect lastRect_;                 // as last seen by the UiSystem
    // While the UiSystem walks every rect, a parent's rect is computed once rather than once per
    // descendant: rects computed under the same nonzero stamp are reused. Zero: always computed.
    static inline std::uint64_t memoStamp_ = 0;
    mutable std::uint64_t memoAt_ = 0;
    mutable Rect memo_;
};

}  // namespace engine
