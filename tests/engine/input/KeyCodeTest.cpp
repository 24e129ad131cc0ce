// Key names: every key reads back under its own name, and the names scripts use are known.
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyCodeTest, EveryKeyRoundTripsThroughItsName) {
    for (int k = static_cast<int>(engine::KeyCode::None); k <= static_cast<int>(engine::KeyCode::RightAlt); ++k) {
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
    const Case cases[] = {{"G", engine::KeyCode::G},         {"T", engine::KeyCode::T},
                          {"F9", engine::KeyCode::F9},       {"F12", engine::KeyCode::F12},
                          {"Escape", engine::KeyCode::Escape}, {"Alpha1", engine::KeyCode::Alpha1}};
    for (const Case& c : cases) EXPECT_EQ(engine::KeyCodeFromName(c.name), c.key) << c.name;
    for (const char* bad : {"g", "F0", "F13", "Alpha", "Shift", ""}) EXPECT_FALSE(engine::KeyCodeFromName(bad)) << bad;
}

}  // namespace
