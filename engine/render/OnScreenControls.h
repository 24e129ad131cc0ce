#pragma once
// OnScreenControls: the touch controls drawn over the action scenes (every scene but the menu, scene
// 0) in a window: a joystick at the lower left feeding "Horizontal"/"Vertical", buttons at the lower
// right, and a trackpad (the upper right of the screen) whose drags feed "Mouse X"/"Mouse Y". The
// buttons follow the scene's layout, chosen by the scene file's name:
//   rescue (any action scene not named otherwise): six attack buttons pressing G, H, K, E, R, T, the fly
//     button above them pressing F with the climb and sink buttons beside it (held: Space, Left Ctrl);
//   street (the scene file scenes/street.json, name "street"): the five attacks of the street hero
//     pressing G, H, J, K, L (ThirdPersonUserControl's attackKeys, codes 0..4) and the fire button
//     pressing E (PlayerShoot), the pad names those of the reader's street pad layout.
// A scene needs to carry nothing else for its layout. The mouse acts as a finger. When no finger holds the stick, its knob shows
// where the keyboard or the pad steers, so the drawing teaches what the keys do. Each
// finger (and the mouse) holds what it pressed until it lets go, so one thumb can steer the stick while
// the other drags the camera or holds a button; a finger landing on the stick while another holds it is
// taken and ignored. Trackpad drags of several fingers add up. Values go to the touch-controls layer's
// virtual feed. Layout in screen pixels for a 720-pixel-high screen,
// scaled with the height.
#include <optional>
#include <vector>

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
    // What a button's icon shows.
    enum class Icon {
        Kick, Fist, HeavyBlow, Laser, Throw, ThrowBall, Fly, Climb, Sink,  // the rescue hero's
        DoublePunch, FlipKick, SpinKick,                                   // the street hero's own
    };
    enum class Layout { Rescue, Street };
    struct ButtonSpot {
        Circle area;
        KeyCode key;
        const char* label;  // what the button does, for logs and tests
        Icon icon;
        const char* keyName;  // the key printed small beside it on a desktop
        const char* padName;  // the pad button that does the same
        bool held;            // a hold button (climb, sink): its key stays held while pressed
    };
    // The mouse, or a finger's id (0 and up), as UiPointer numbers them.
    using PointerId = long long;
    static constexpr PointerId kMouse = -1;

    // "Mouse X" / "Mouse Y" per pixel of trackpad drag.
    float trackpadAxisPerPixel = 0.1f;

    // Drawn and taking touches: an action scene is loaded.
    bool visible() const;
    Circle joystick() const;
    // Where the stick's knob is drawn: under the finger that holds it, else where the layer's
    // "Horizontal"/"Vertical" point (keys, a pad, a script), at most the ring's radius out.
    Vector2 knob() const;
    // The buttons of the active scene's layout.
    Layout layout() const;
    std::vector<ButtonSpot> buttons() const;
    Rect trackpad() const;  // screen pixels, top-left origin (x, y the top-left corner)
    // The first button held down, if any; IsHeld asks about one.
    std::optional<KeyCode> held() const;
    bool IsHeld(KeyCode key) const;
    // How many pointers hold a control now.
    std::size_t touches() const { return touches_.size(); }

    // True when the touch lands on a control (and is then theirs until let go).
    bool PointerDown(Vector2 screenPixel, PointerId id = kMouse);
    void PointerMove(Vector2 screenPixel, PointerId id = kMouse);
    void PointerUp(Vector2 screenPixel, PointerId id = kMouse);

    // Hands the trackpad's motion since the last frame to the layer (and lets the joystick go when the
    // scene changed under it).
    void BeginFrame() override;

  private:
    enum class Grab { None, Joystick, Trackpad, Button };
    struct Touch {
        PointerId id;
        Grab grab;
        Vector2 last;  // trackpad: where it was last seen
        KeyCode key;   // button: the key it holds
    };
    float Scale() const;
    void SetStick(Vector2 at);
    void ReleaseAll();
    Touch* Find(PointerId id);
    std::vector<Touch> touches_;
    Vector2 stick_;  // -1..1 on both axes, y up
    Vector2 drag_;   // trackpad pixels this frame
};

}  // namespace engine
