#include "engine/render/WindowInput.h"

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/input/SdlInput.h"
#include "engine/render/OnScreenControls.h"
#include "engine/render/Window.h"
#include "engine/ui/UiPointer.h"

namespace engine {

void WindowInput::Connect(Window& window, SdlInput& pump) {
    pump.SetForward([&window](const SDL_Event& event) { Route(window, event); });
}

void WindowInput::Route(Window& window, const SDL_Event& event) {
    if (window.Handle(event)) return;
    World* world = World::Current();
    if (!world) return;
    OnScreenControls* controls = world->GetSystem<OnScreenControls>();
    if (event.type == SDL_MOUSEMOTION) {
        if (controls) controls->PointerMove(window.ToPixels(event.motion.x, event.motion.y));
        return;
    }
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) return;
    if (event.button.button != SDL_BUTTON_LEFT) return;
    const Vector2 at = window.ToPixels(event.button.x, event.button.y);
    UiPointer& pointer = world->EnsureSystem<UiPointer>();
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // The canvases lie over the touch controls: a press on a graphic is the UI's.
        if (!UiPointer::Raycast(at) && controls && controls->PointerDown(at)) return;
        pointer.PointerDown(at);
    } else {
        if (controls) controls->PointerUp(at);
        pointer.PointerUp(at);
    }
}

}  // namespace engine
