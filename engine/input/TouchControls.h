#pragma once
// TouchControls: the touch-controls input layer game code reads: the named axes "Horizontal",
// "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel" and whether a key went down this frame. It is a
// world system; its feeds (the console's script today; keyboard, on-screen controls and gamepads as they
// arrive) hold axes and press keys, and a press shows as "down" for exactly the next frame.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/input/KeyCode.h"

namespace engine {

class TouchControls : public System {
public:
    static constexpr std::array<std::string_view, 5> kAxes{"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                                                           "Mouse ScrollWheel"};

    // What game code calls. With no TouchControls in the current world, axes read 0 and no key is down.
    static float GetAxis(const std::string& axisName);
    static bool GetKeyDown(KeyCode key);

    // Index of an axis name in kAxes, or nothing for a name the layer does not offer.
    static std::optional<std::size_t> AxisIndex(std::string_view axisName);

    // Holds the axis at `value` until set again (values are clamped to [-1, 1] except the mouse axes,
    // which are deltas per frame). Returns false for an unknown axis name.
    bool HoldAxis(std::string_view axisName, float value);
    // The key goes down at the start of the next frame and is down for that frame only.
    void PressKey(KeyCode key);

    void BeginFrame() override;

private:
    static TouchControls* Current();
    std::array<float, kAxes.size()> axes_{};
    std::vector<KeyCode> pending_;
    std::vector<KeyCode> down_;
};

}  // namespace engine
