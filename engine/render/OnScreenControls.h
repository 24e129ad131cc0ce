#pragma once
// OnScreenControls: the touch controls drawn over the action scenes (every scene but the menu, scene
// 0) in a window: a joystick at the lower left feeding "Horizontal"/"Vertical", six attack buttons at the
// lower right pressing G, H, K, E, R, T, the fly button above them pressing F, and a trackpad (the
// upper right of the screen) whose drags feed "Mouse X"/"Mouse Y". The mouse acts as a finger. Values go
// to the touch-controls layer's virtual feed. Layout in screen pixels for a 720-pixel-high screen,
// scaled with the height.
#include <array>
#include <optional>

#include "engine/core/System.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Rect.h"

namespace engine {

class OnScreenControls final : public System {
  public:
    struct Circle {
        Vector2 centre;  // screen pixels, top-left origin
        float radius;
    };
    struct ButtonSpot {
        Circle area;
        KeyCode key;
        const char* label;
    };
    static constexpr std::size_t kButtons = 7;  // six attacks and fly

    // "Mouse X" / "Mouse Y" per pixel of trackpad drag.
    float trackpadAxisPerPixel = 0.1f;

    // Drawn and taking touches: an action scene is loaded.
    bool visible() const;
    Circle joystick() const;
    Vector2 knob() const;  // where the stick's knob is drawn
    std::array<ButtonSpot, kButtons> buttons() const;
    Rect trackpad() const;  // screen pixels, top-left origin (x, y the top-left corner)
    std::optional<KeyCode> held() const { return held_; }

    // True when the touch lands on a control (and is then theirs until let go).
    bool PointerDown(Vector2 screenPixel);
    void PointerMove(Vector2 screenPixel);
    void PointerUp(Vector2 screenPixel);

    // Hands the trackpad's motion since the last frame to the layer (and lets the joystick go when the
    // scene changed under it).
    void BeginFrame() override;

  private:
    enum class Grab { None, Joystick, Trackpad, Button };
    float Scale() const;
    void SetStick(Vector2 at);
    Grab grab_ = Grab::None;
    Vector2 stick_;  // -1..1 on both axes, y up
    Vector2 last_;
    Vector2 drag_;  // trackpad pixels this frame
    std::optional<KeyCode> held_;
};

}  // namespace engine
