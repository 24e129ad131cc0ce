#pragma once
// KeyCode: the keys game code asks about, by the names the console and the bindings use ("G", "F9",
// "Escape", "Alpha1", "Space", "UpArrow", ...). Mouse buttons are keys too (Mouse0 = left), so a
// binding can name either.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Space, Return, Tab, Backspace,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    // Appended after the first set so saved numbers of the keys above stay what they were.
    Delete, Insert, Home, End, PageUp, PageDown, CapsLock, Pause,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, BackQuote, Comma, Period, Slash,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4,
};
// clang-format on

// Number of key codes, None included; every value in [0, kKeyCodeCount) is a key.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse4) + 1;

// The key of that name (exact spelling, case-sensitive), or nothing. "Enter" and "Esc" are accepted
// for Return and Escape.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string KeyCodeName(KeyCode key);

}  // namespace engine
