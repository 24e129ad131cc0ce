#pragma once
// UiPointer: the mouse (or a touch) on the screen UI. A press finds the topmost graphic under the
// pointer that catches it (raycastTarget, no enclosing CanvasGroup with blocksRaycasts off), and the
// Button at or above that graphic's object; letting go over the same button clicks it. A press that
// lands on a graphic without a button is swallowed by it (a panel stops touches reaching what is behind).
// Positions are screen pixels from the top-left corner, as windows report them.
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/Vector3.h"

namespace engine {

class Button;
class Graphic;

class UiPointer final : public System {
  public:
    // The topmost graphic at the point that catches the pointer, or null.
    static Graphic* Raycast(Vector2 screenPixel);

    void PointerDown(Vector2 screenPixel);
    // Returns whether a button was clicked.
    bool PointerUp(Vector2 screenPixel);

    // The button held down under the pointer (drawn pressed), or null.
    Button* pressed() const;
    // Whether the last press landed on the UI (the game may ignore it then).
    bool overUi() const { return overUi_; }

  private:
    static Button* ButtonAt(Vector2 screenPixel);
    Ref<Button> pressed_;
    bool overUi_ = false;
};

}  // namespace engine
