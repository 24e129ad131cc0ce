#include "engine/input/KeyCode.h"

#include <array>
#include <utility>

namespace engine {
namespace {
struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// Letters and digits are filled in by their position in the enum, the rest are listed.
constexpr std::array<NamedKey, 21> kOtherKeys{{
    {"Escape", KeyCode::Escape},       {"Space", KeyCode::Space},           {"Return", KeyCode::Return},
    {"Tab", KeyCode::Tab},             {"Backspace", KeyCode::Backspace},   {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow}, {"LeftArrow", KeyCode::LeftArrow},   {"RightArrow", KeyCode::RightArrow},
    {"LeftShift", KeyCode::LeftShift}, {"RightShift", KeyCode::RightShift}, {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl}, {"LeftAlt", KeyCode::LeftAlt}, {"RightAlt", KeyCode::RightAlt},
    {"F10", KeyCode::F10},             {"F11", KeyCode::F11},               {"F12", KeyCode::F12},
    {"None", KeyCode::None},           {"Enter", KeyCode::Return},          {"Esc", KeyCode::Escape},
}};

KeyCode Offset(KeyCode first, int i) { return static_cast<KeyCode>(static_cast<int>(first) + i); }
}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return Offset(KeyCode::A, name[0] - 'A');
    if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9')
        return Offset(KeyCode::Alpha0, name[5] - '0');
    if (name.size() == 2 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9') return Offset(KeyCode::F1, name[1] - '1');
    for (const NamedKey& k : kOtherKeys)
        if (k.name == name) return k.key;
    return std::nullopt;
}

std::string KeyCodeName(KeyCode key) {
    int k = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('A' + (k - static_cast<int>(KeyCode::A))));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return "Alpha" + std::string(1, static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0))));
    if (key >= KeyCode::F1 && key <= KeyCode::F9) return "F" + std::string(1, static_cast<char>('1' + (k - static_cast<int>(KeyCode::F1))));
    for (const NamedKey& n : kOtherKeys)
        if (n.key == key) return std::string(n.name);
    return "None";
}

}  // namespace engine
