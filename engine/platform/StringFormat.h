#pragma once
// Composite formatting as the game's texts are written: "{0}", "{1:00}", "{0:0.0}", "{{" and "}}" for
// literal braces. A format is a custom numeric pattern of '0' (a digit, zero-padded), '#' (a digit only
// when significant) and at most one '.', e.g. "00" shows 5 as "05" and 123 as "123".
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine {

class FormatArg {
  public:
    using Value = std::variant<int, long long, float, double, std::string>;

    FormatArg(int value) : value_(value) {}
    // Every other integer type; a value above the long long range (only unsigned long long) wraps.
    template <std::integral T>
    requires(!std::same_as<T, int> && !std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value)
        : value_(static_cast<long long>(value)) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    // Shown the way the game's texts expect, not as 1/0.
    FormatArg(bool value) : value_(std::string(value ? "True" : "False")) {}
    FormatArg(char value) : value_(std::string(1, value)) {}
    FormatArg(const char* value) : value_(std::string(value != nullptr ? value : "")) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(std::string value) : value_(std::move(value)) {}

    const Value& Get() const { return value_; }

  private:
    Value value_;
};

// Replaces each "{N}" / "{N:FORMAT}" with args[N]. A bad placeholder (unclosed brace, stray '}', index out
// of range, unknown format) is copied through verbatim and one warning naming the pattern is logged; this
// never throws.
std::string StringFormat(std::string_view pattern, std::initializer_list<FormatArg> args);

// "{0:00}:{1:00}": (1, 5) -> "01:05", (120, 59) -> "120:59".
std::string ClockText(int minutes, int seconds);

}  // namespace engine
