/*
 * Translates key codes to names and back. Two small tables, one of numbered or lettered runs and
 * one of single keys, are expanded on first use into an array of names indexed by key value.
 * Looking up a name searches that array first and then the single keys again, which is how the
 * alternative spellings are found. Converting a key to text uses the array alone, so it gives one
 * fixed name per key.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr int Index(KeyCode key) {
    return static_cast<int>(key);
}

// Runs of keys named by a prefix and a counter ("A".."Z" have no prefix, "F1".."F12" count from 1).
struct NumberedRun {
    KeyCode first;
    KeyCode last;
    const char* prefix;
    int firstNumber;  // -1: the run is named by letters from 'A'
};
// Each run must be unbroken in the enum, since the names are counted off from its first key; a key
// inserted inside a run would shift the names after it.
constexpr std::array<NumberedRun, 5> kRuns{{
    {KeyCode::A, KeyCode::Z, "", -1},
    {KeyCode::Alpha0, KeyCode::Alpha9, "Alpha", 0},
    {KeyCode::F1, KeyCode::F12, "F", 1},
    {KeyCode::Keypad0, KeyCode::Keypad9, "Keypad", 0},
    {KeyCode::Mouse0, KeyCode::Mouse4, "Mouse", 0},
}};

struct NamedKey {
    std::string_view name;
    KeyCode key;
};
// Order matters where a key is listed twice: the first entry becomes its name, so "Return" has to
// stay above "Enter".
constexpr std::array<NamedKey, 43> kNamedKeys{{
    {"None", KeyCode::None},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Return", KeyCode::Return},
    {"Tab", KeyCode::Tab},
    {"Backspace", KeyCode::Backspace},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl},
    {"LeftAlt", KeyCode::LeftAlt},
    {"RightAlt", KeyCode::RightAlt},
    {"Delete", KeyCode::Delete},
    {"Insert", KeyCode::Insert},
    {"Home", KeyCode::Home},
    {"End", KeyCode::End},
    {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},
    {"CapsLock", KeyCode::CapsLock},
    {"Pause", KeyCode::Pause},
    {"Minus", KeyCode::Minus},
    {"Equals", KeyCode::Equals},
    {"LeftBracket", KeyCode::LeftBracket},
    {"RightBracket", KeyCode::RightBracket},
    {"Backslash", KeyCode::Backslash},
    {"Semicolon", KeyCode::Semicolon},
    {"Quote", KeyCode::Quote},
    {"BackQuote", KeyCode::BackQuote},
    {"Comma", KeyCode::Comma},
    {"Period", KeyCode::Period},
    {"Slash", KeyCode::Slash},
    {"KeypadPeriod", KeyCode::KeypadPeriod},
    {"KeypadDivide", KeyCode::KeypadDivide},
    {"KeypadMultiply", KeyCode::KeypadMultiply},
    {"KeypadMinus", KeyCode::KeypadMinus},
    {"KeypadPlus", KeyCode::KeypadPlus},
    {"KeypadEnter", KeyCode::KeypadEnter},
    // Spellings people type; they read back under the names above.
    {"Enter", KeyCode::Return},
    {"Esc", KeyCode::Escape},
}};

// Every key's name, indexed by its value; built once.
const std::array<std::string, kKeyCodeCount>& Names() {
    static const std::array<std::string, kKeyCodeCount> names = [] {
        std::array<std::string, kKeyCodeCount> n;
        for (const NumberedRun& run : kRuns) {
            for (int k = Index(run.first); k <= Index(run.last); ++k) {
                int i = k - Index(run.first);
                // For F5, i is 4 and 1 + 4 gives "F5"; for C, i is 2 and 'A' + 2 gives "C".
                n[k] = run.firstNumber < 0 ? std::string(1, static_cast<char>('A' + i))
                                           : run.prefix + std::to_string(run.firstNumber + i);
            }
        }
        // Only empty slots are filled, which keeps an alternative spelling from replacing the name
        // already there.
        for (const NamedKey& named : kNamedKeys)
            if (n[Index(named.key)].empty()) n[Index(named.key)] = std::string(named.name);
        return n;
    }();
    return names;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // A key added to the enum but to neither table would keep an empty name here, and an empty
    // string would then find it.
    const auto& names = Names();
    for (int k = 0; k < kKeyCodeCount; ++k)
        if (names[k] == name) return static_cast<KeyCode>(k);
    // "Esc" is not in the array, so it gets this far and matches its own entry, giving Escape.
    for (const NamedKey& named : kNamedKeys)
        if (named.name == name) return named.key;
    return std::nullopt;
}

std::string KeyCodeName(KeyCode key) {
    int k = Index(key);
    // A number outside the enum, from a cast for example, reads as "None" instead of indexing past
    // the array.
    if (k < 0 || k >= kKeyCodeCount) return "None";
    return Names()[k];
}

}  // namespace engine
