/*
 * Converts gamepad buttons to and from their names through one table indexed by the enum's value,
 * so both directions agree.
 */
#include "engine/input/GamepadButton.h"

#include <array>

namespace engine {
namespace {

// The entries stand in the enum's order; swapping two would make bindings name the wrong button.
constexpr std::array<std::string_view, kGamepadButtonCount> kNames{
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DPadUp",
    "DPadDown",
    "DPadLeft",
    "DPadRight",
};

}  // namespace

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    for (int b = 0; b < kGamepadButtonCount; ++b)
        if (kNames[b] == name) return static_cast<GamepadButton>(b);
    return std::nullopt;
}

std::string GamepadButtonName(GamepadButton button) {
    int b = static_cast<int>(button);
    return b >= 0 && b < kGamepadButtonCount ? std::string(kNames[b]) : std::string();
}

}  // namespace engine
