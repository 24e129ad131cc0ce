#pragma once
// UiPointer: the mouse (or a finger) on the screen UI. A press finds the topmost graphic under the
// pointer that catches it (raycastTarget, no enclosing CanvasGroup with blocksRaycasts off), and the
// widget at or above that graphic's object:
//   - a Button: letting go over the same button clicks it;
//   - a Slider or Scrollbar (interactable): the press and every move until the release set its value
//     through its own setter (so onValueChanged fires as for any change). A press on the handle drags
//     it from where it was caught; a press elsewhere on the track first jumps the handle there (a
//     slider's value to the point, a scroll bar's handle centred on it). The track is the handle's
//     parent rect (or the fill's, for a slider without a handle), else the widget's own rect.
// A press that lands on a graphic without such a widget is swallowed by it (a panel stops touches
// reaching what is behind), unless a DragArea at or above that graphic takes it: then the press and its
// moves until the release drag that area. One pointer at a time holds the UI: moves and releases of other pointers
// are ignored until it lets go. Positions are screen pixels from the top-left corner, as windows report
// them. World UI (see UiWalk) takes no presses.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiWalk.h"

namespace engine {

class Button;
class DragArea;
class Graphic;
class Scrollbar;
class Selectable;
class Slider;

class UiPointer final : public System {
  public:
    // Which pointer: the mouse, or a finger's id (the window maps touch fingers to ids of 0 and up).
    using PointerId = long long;
    static constexpr PointerId kMouse = -1;

    // The topmost graphic at the point that catches the pointer, or null.
    static Graphic* Raycast(Vector2 screenPixel);

    // Pure drag mapping, in layout units: the fraction 0..1 of `track` at `point` along `direction`
    // (0 at the start the value grows from).
    static float FractionAlong(const Rect& track, Vector2 point, int direction);
    // The scroll bar value that puts a handle `size` long with its start at track fraction `start`.
    static float ScrollValueFor(float start, float size);

    void PointerDown(Vector2 screenPixel, PointerId id = kMouse);
    void PointerMove(Vector2 screenPixel, PointerId id = kMouse);
    // Returns whether a button was clicked.
    bool PointerUp(Vector2 screenPixel, PointerId id = kMouse);
    // The pointer's release was taken by something over the UI: let go without clicking or moving.
    void Cancel(PointerId id = kMouse);

    // The button held down under the pointer (drawn pressed), or null.
    Button* pressed() const;
    // The slider or scroll bar being dragged, or null.
    Selectable* dragged() const;
    // Whether a pointer holds the UI now.
    bool holding() const { return holder_.has_value(); }
    // Whether the last press landed on the UI (the game may ignore it then).
    bool overUi() const { return overUi_; }

  private:
    static Button* ButtonAt(Vector2 screenPixel);
    void Drag(Vector2 screenPixel);
    void ReleaseDrag();
    Ref<Button> pressed_;
    Ref<Slider> slider_;
    Ref<Scrollbar> scrollbar_;
    Ref<DragArea> dragArea_;
    UiPlacement placement_;    // of the dragged widget's canvas, as at the press
    float grabOffset_ = 0.0f;  // track fraction between the pointer and the handle's start (or value)
    std::optional<PointerId> holder_;
    bool overUi_ = false;
};

}  // namespace engine
