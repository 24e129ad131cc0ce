#pragma once
// GamepadButton: the buttons of a standard game controller (the layout of the common twin-stick pads:
// A at the bottom of the face buttons, B right, X left, Y top), by the names bindings use.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// clang-format off
enum class GamepadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
};
// clang-format on

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::DPadRight) + 1;

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
std::string GamepadButtonName(GamepadButton button);

}  // namespace engine
