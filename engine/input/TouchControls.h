#pragma once
// TouchControls: the touch-controls input layer game code reads: the named axes "Horizontal",
// "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel" and whether a key went down this frame. It is a
// world system fed by several sources at once: the console's script, the on-screen controls, and the
// devices (keyboard, mouse, gamepad) through the input pump. Each source holds its own value per axis;
// an axis reads the value of largest magnitude among them, so a script hold and a key held together
// give the stronger one, and letting go of the key leaves the script's value.
// A key press shows as "down" for exactly one frame; a key can also be held (the climb keys are read
// held), per source like the axes. The layer remembers which kind of device the player used last, so
// hints and button labels can speak of the controls in the player's hands.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/System.h"
#include "engine/input/KeyCode.h"

namespace engine {

class TouchControls : public System {
  public:
    static constexpr std::array<std::string_view, 5> kAxes{"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                                                           "Mouse ScrollWheel"};
    // Index in kAxes of the two stick axes; the others are mouse-like deltas.
    static constexpr std::size_t kHorizontal = 0, kVertical = 1, kMouseX = 2, kMouseY = 3, kScrollWheel = 4;

    // Drag: a drag area of the screen UI (the menu's showroom) turning the view with the left button or a
    // finger, where there are no on-screen controls.
    enum class Source { Script, Virtual, Keyboard, Mouse, Gamepad, Drag };
    static constexpr std::size_t kSourceCount = 6;
    // The kinds of device a player holds: fingers on the screen, keyboard and mouse, a game controller.
    enum class Device { Touch, Keyboard, Gamepad };

    // What game code calls. With no TouchControls in the current world, axes read 0 and no key is down.
    // An axis name the layer does not offer reads 0 (logged once per name).
    static float GetAxis(const std::string& axisName);
    static bool GetKeyDown(KeyCode key);
    // Held down now by any source (a key, a pad button bound to it, an on-screen button, a script).
    static bool GetKey(KeyCode key);
    // The device of the player's last deliberate input (a key, a click, a touch, a pad button or a
    // stick pushed well over). Keyboard until something else is used, and with no layer.
    static Device lastDevice();

    // The on-screen controls' feed (joystick, buttons, trackpad), made on first use. A virtual axis holds
    // its value until set again (a joystick sets 0 when let go); false for an unknown axis name.
    static bool SetVirtualAxis(std::string_view axisName, float value);
    // The key goes down in the next frame, for that frame only.
    static void PressVirtualKey(KeyCode key);
    // An on-screen button held or let go.
    static void HoldVirtualKey(KeyCode key, bool held);

    // Index of an axis name in kAxes, or nothing for a name the layer does not offer.
    static std::optional<std::size_t> AxisIndex(std::string_view axisName);

    // The script's feed. Holds the axis at `value` until set again (values are clamped to [-1, 1] except
    // the mouse axes, which are deltas per frame). Returns false for an unknown axis name.
    bool HoldAxis(std::string_view axisName, float value);
    // The key goes down at the start of the next frame and is down for that frame only.
    void PressKey(KeyCode key);

    // The device pumps' feed, called while the frame's input is gathered (System::BeginFrame).
    // A source's axis holds until set again; the pump sets its mouse deltas afresh every frame.
    void SetSourceAxis(Source source, std::size_t axis, float value);
    float SourceAxis(Source source, std::size_t axis) const;
    // The key is down in the frame under way (the pump runs before any game code of the frame).
    void KeyWentDown(KeyCode key);
    void SetKeyHeld(Source source, KeyCode key, bool held);
    bool KeyHeld(Source source, KeyCode key) const;
    // Every key this source holds goes up (the window lost the focus, a pad went away).
    void ReleaseKeys(Source source);
    void UseDevice(Device device) { lastDevice_ = device; }

    void BeginFrame() override;

  private:
    static TouchControls* Current();
    static float Clamped(std::size_t axis, float value);

    std::array<std::array<float, kAxes.size()>, kSourceCount> held_{};
    // Key presses with the frame number they are down in.
    std::vector<std::pair<KeyCode, int>> presses_;
    std::array<std::array<bool, kKeyCodeCount>, kSourceCount> keysHeld_{};
    Device lastDevice_ = Device::Keyboard;
};

}  // namespace engine
