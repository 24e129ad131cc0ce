// Key names: every key reads back under its own name, and the names scripts use are known.
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include "engine/input/GamepadButton.h"

namespace {

// Checks that the names of keys and gamepad buttons work in both directions: a value turned into
// its name and back must give the same value, and an unknown name must give an empty result. The
// loops walk the numeric ranges up to the count constants, so two values that shared one name
// would fail here.
TEST(KeyCodeTest, EveryKeyRoundTripsThroughItsName) {
    // The walk starts at None, so the value for no key needs a name of its own as well.
    for (int k = static_cast<int>(engine::KeyCode::None); k < engine::kKeyCodeCount; ++k) {
        auto key = static_cast<engine::KeyCode>(k);
        std::string name = engine::KeyCodeName(key);
        auto back = engine::KeyCodeFromName(name);
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(*back, key) << name;
    }
}

TEST(KeyCodeTest, NamesScriptsUse) {
    struct Case {
        const char* name;
        engine::KeyCode key;
    };
    const Case cases[] = {{"G", engine::KeyCode::G},
                          {"T", engine::KeyCode::T},
                          {"F9", engine::KeyCode::F9},
                          {"F12", engine::KeyCode::F12},
                          {"Escape", engine::KeyCode::Escape},
                          {"Alpha1", engine::KeyCode::Alpha1},
                          {"Enter", engine::KeyCode::Return},
                          {"Esc", engine::KeyCode::Escape},
                          {"Keypad7", engine::KeyCode::Keypad7},
                          {"Mouse1", engine::KeyCode::Mouse1},
                          {"BackQuote", engine::KeyCode::BackQuote},
                          {"Delete", engine::KeyCode::Delete}};
    for (const Case& c : cases) EXPECT_EQ(engine::KeyCodeFromName(c.name), c.key) << c.name;
    // Lookups are exact. Lower case "g" is refused although "G" is known, a bare prefix such as
    // "Alpha" is not enough, and F12 is accepted above while F0 and F13 are not.
    for (const char* bad : {"g", "F0", "F13", "Alpha", "Alpha10", "Keypad", "Mouse5", "Shift", ""})
        EXPECT_FALSE(engine::KeyCodeFromName(bad)) << bad;
    // Spellings people type read back under the key's one name.
    EXPECT_EQ(engine::KeyCodeName(engine::KeyCode::Return), "Return");
}

TEST(KeyCodeTest, GamepadButtonsRoundTripThroughTheirNames) {
    for (int b = 0; b < engine::kGamepadButtonCount; ++b) {
        auto button = static_cast<engine::GamepadButton>(b);
        std::string name = engine::GamepadButtonName(button);
        EXPECT_EQ(engine::GamepadButtonFromName(name), button) << name;
    }
    EXPECT_FALSE(engine::GamepadButtonFromName("a"));
    EXPECT_FALSE(engine::GamepadButtonFromName(""));
}

}  // namespace
