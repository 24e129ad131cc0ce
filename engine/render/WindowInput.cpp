#include "engine/render/WindowInput.h"

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/input/SdlInput.h"
#include "engine/render/AdOverlay.h"
#include "engine/render/OnScreenControls.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"
#include "engine/ui/UiPointer.h"

namespace engine {

void WindowInput::Connect(Window& window, SdlInput& pump) {
    pump.SetForward([&window](const SDL_Event& event) { Route(window, event); });
}

namespace {
// A press, move or release of one pointer (the mouse, or a finger) at a drawable pixel.
enum class Phase { Down, Move, Up };
void Pointer(World& world, Phase phase, Vector2 at, UiPointer::PointerId id) {
    OnScreenControls* controls = world.GetSystem<OnScreenControls>();
    UiPointer& pointer = world.EnsureSystem<UiPointer>();
    // An ad on screen lies over everything: the presses it takes reach neither the UI nor the controls.
    if (AdOverlay* ads = world.GetSystem<AdOverlay>()) {
        if (phase == Phase::Down && ads->PointerDown(at, Time::unscaledTime)) return;
        if (phase == Phase::Up && ads->PointerUp(at, Time::unscaledTime)) {
            if (controls) controls->PointerUp(at, id);
            pointer.Cancel(id);
            return;
        }
    }
    if (phase == Phase::Move) {
        if (controls) controls->PointerMove(at, id);
        pointer.PointerMove(at, id);
    } else if (phase == Phase::Down) {
        // The canvases lie over the touch controls: a press on a graphic is the UI's.
        if (!UiPointer::Raycast(at) && controls && controls->PointerDown(at, id)) return;
        pointer.PointerDown(at, id);
    } else {
        if (controls) controls->PointerUp(at, id);
        pointer.PointerUp(at, id);
    }
}
}  // namespace

void WindowInput::Route(Window& window, const SDL_Event& event) {
    if (window.Handle(event)) return;
    World* world = World::Current();
    if (!world) return;
    if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP) {
        // Fingers come in fractions of the window; each finger is its own pointer.
        const Vector2 at{event.tfinger.x * static_cast<float>(window.width()),
                         event.tfinger.y * static_cast<float>(window.height())};
        const Phase phase = event.type == SDL_FINGERDOWN  ? Phase::Down
                            : event.type == SDL_FINGERUP ? Phase::Up
                                                          : Phase::Move;
        Pointer(*world, phase, at, static_cast<UiPointer::PointerId>(event.tfinger.fingerId));
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // SDL's mouse copy of a finger
        Pointer(*world, Phase::Move, window.ToPixels(event.motion.x, event.motion.y), UiPointer::kMouse);
        return;
    }
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) return;
    if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return;
    Pointer(*world, event.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up,
            window.ToPixels(event.button.x, event.button.y), UiPointer::kMouse);
}

}  // namespace engine
