#pragma once
// WindowInput: hooks a window to the input pump. Every SDL event the pump (SdlInput) drains goes to the
// window first (resizes, F11, the close button); the left mouse button and every touch finger (each its
// own pointer, SDL's mouse copies of fingers dropped) go to the screen UI of the current world
// (UiPointer: press, drag and release, in drawable pixels) or, where no graphic catches the press, to
// the world's OnScreenControls if it has them, which also follow drags; the pump feeds the
// keyboard, the mouse and game controllers to the input layers as it always does.
union SDL_Event;

namespace engine {

class SdlInput;
class Window;

class WindowInput {
  public:
    // The window outlives the pump's use of it.
    static void Connect(Window& window, SdlInput& pump);
    // What Connect's callback does with one event (tests push synthetic events through SDL instead).
    static void Route(Window& window, const SDL_Event& event);
};

}  // namespace engine
