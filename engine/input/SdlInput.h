#pragma once
// SdlInput: the input pump. Each frame, before any game code (System::BeginFrame), it drains SDL's event
// queue and feeds the keyboard, the mouse and game controllers to both input layers of the current
// world: the touch-controls layer (TouchControls) and the engine's own Input. Two fingers spreading or
// closing on the screen zoom like the wheel ("Mouse ScrollWheel"). It needs only SDL's event
// and game-controller subsystems; when SDL cannot start them it does nothing (logged once).
//
// Only one place may poll SDL's queue. By default that is this pump, which hands every event, after using
// it, to the forward callback (the window takes its resize and close events from there). Window code
// that would rather poll itself turns polling off here and hands each event to Handle(); events handed
// in are used at the start of the next frame, so hand them in before World::Frame.
#include <array>
#include <functional>
#include <memory>

#include "engine/core/System.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"

union SDL_Event;  // SDL's own type; only engine/input's sources and the window code include SDL.h

namespace engine {

class Input;
class TouchControls;

class SdlInput : public System {
  public:
    struct Settings {
        float mouseAxisPerPixel = 0.1f;  // "Mouse X" / "Mouse Y" per pixel of pointer motion
        float scrollPerNotch = 0.1f;  // "Mouse ScrollWheel" per wheel notch (positive: away from the player)
        // "Mouse ScrollWheel" per screen height two fingers spread apart (a pinch closing them: negative).
        float scrollPerPinchHeight = 1.0f;
        float stickDeadZone = 0.2f;   // fraction of full deflection a stick must pass to count at all
        float lookSpeed = 60.0f;      // "Mouse X" / "Mouse Y" per second, right stick fully over
        // -1: pointer motion always turns the view (touch layer); 0..4: only while that mouse button is held.
        int lookButton = -1;
        // The triggers are read as held keys past this pull (0..1): the right one climbs, the left sinks.
        float triggerPull = 0.5f;
        KeyCode rightTriggerKey = KeyCode::Space;
        KeyCode leftTriggerKey = KeyCode::LeftControl;
        // A stick pushed this far (0..1) counts as using the pad, for the hints; a resting stick's drift does
        // not.
        float padUseDeflection = 0.5f;
    };

    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    Settings settings;

    // SDL's event subsystem started: without it the pump does nothing.
    bool available() const;

    // The touch-layer key a controller button presses. By default A, B, X, Y, the left and right
    // shoulders press the six action keys G, H, K, E, R, T, the left stick's click F (fly) and Start
    // presses Escape; None unbinds. A held button holds its key.
    void BindButton(GamepadButton button, KeyCode key);
    KeyCode BoundKey(GamepadButton button) const;

    void SetPolling(bool poll);
    void SetForward(std::function<void(const SDL_Event&)> forward);
    // An event the caller polled; used at the start of the next frame.
    void Handle(const SDL_Event& event);

    void BeginFrame() override;

  private:
    struct Devices;
    void Use(const SDL_Event& event, TouchControls& touch, Input& input);
    void FeedTouchLayer(TouchControls& touch, const Input& input);

    std::unique_ptr<Devices> devices_;
    std::array<KeyCode, kGamepadButtonCount> bindings_{};
    std::function<void(const SDL_Event&)> forward_;
    bool polling_ = true;
};

}  // namespace engine
