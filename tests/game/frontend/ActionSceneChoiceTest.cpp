// Which action scene scene 1 is: the table of the menu's stored mode, the endless flag and a forced
// choice (--action), read at the moment of each load; then real loads of scene 1 from data/ showing the
// chooser the app installs picks the scene file, the menu's own load included.
#include "game/frontend/ActionSceneChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/core/SceneManager.h"
#include "game/rescue/GameManager.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace {

using engine::Prefs;

class ActionSceneChoiceTest : public menutest::MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine::SceneLoader::UseBuildList(*world, menutest::kData, "rescue", error)) << error;
    }
};

// A stored value: absent, an int or a string.
using Stored = std::variant<std::monostate, int, std::string>;

void Store(const std::string& key, const Stored& v) {
    if (const int* i = std::get_if<int>(&v)) Prefs::SetInt(key, *i);
    if (const std::string* s = std::get_if<std::string>(&v)) Prefs::SetString(key, *s);
}

TEST_F(ActionSceneChoiceTest, StoredModeEndlessAndForcedChoice) {
    struct Case {
        const char* name;
        Stored mode;     // under "actionScene"
        Stored endless;  // under "endless"
        const char* forced;
        const char* expected;
    };
    const Case cases[] = {
        {"fresh install", {}, {}, "", "rescue"},
        {"rescue chosen, a level", std::string("rescue"), 2, "", "rescue"},
        {"street chosen, a level", std::string("street"), 2, "", "street"},
        {"street chosen, endless never set", std::string("street"), {}, "", "street"},
        {"an endless run, rescue chosen", std::string("rescue"), 1, "", "street"},
        {"an endless run, nothing chosen", {}, 1, "", "street"},
        {"endless 0 is a numbered level", {}, 0, "", "rescue"},
        {"an unknown mode reads as rescue", std::string("Street"), 2, "", "rescue"},
        {"a mode stored as an int reads as rescue", 2, 2, "", "rescue"},
        {"forced rescue over the street mode", std::string("street"), 2, "rescue", "rescue"},
        {"forced rescue over an endless run", {}, 1, "rescue", "rescue"},
        {"forced street over the rescue mode", std::string("rescue"), 2, "street", "street"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->DeleteAll();
        Store(ActionSceneChoice::kKey, c.mode);
        Store("endless", c.endless);
        EXPECT_EQ(ActionSceneChoice::Resolve(c.forced), c.expected);
        ActionSceneChoice::Install(c.forced);
        EXPECT_EQ(engine::SceneManager::VariantToLoad(1), c.expected);
    }
}

TEST_F(ActionSceneChoiceTest, TheSwitchStoresTheMenuMode) {
    EXPECT_EQ(ActionSceneChoice::StoredMode(), "rescue");
    ActionSceneChoice::StoreMode(ActionSceneChoice::kStreet);
    EXPECT_EQ(Prefs::GetString("actionScene"), "street");
    EXPECT_EQ(ActionSceneChoice::StoredMode(), "street");
    ActionSceneChoice::StoreMode(ActionSceneChoice::kRescue);
    EXPECT_EQ(ActionSceneChoice::StoredMode(), "rescue");
}

TEST_F(ActionSceneChoiceTest, EachLoadOfSceneOneFollowsTheKeysOfThatMoment) {
    ActionSceneChoice::Install("");
    Prefs::SetInt("Level", 1);
    Prefs::SetInt("endless", 2);
    std::string error;
    ASSERT_TRUE(world->LoadScene(1, &error)) << error;
    Frames(1);
    EXPECT_EQ(world->activeScene().name(), "rescue");
    EXPECT_TRUE(GameManager::instance);

    Prefs::SetInt("endless", 1);
    ASSERT_TRUE(world->LoadScene(1, &error)) << error;
    Frames(1);
    EXPECT_EQ(world->activeScene().name(), "street");
    EXPECT_NE(world->FindByPath("GMScript"), nullptr);
    EXPECT_EQ(world->FindByPath("GameManager"), nullptr);

    // The menu's own load: street mode chosen on the level list, then a level.
    StartMenu();
    ui->Main_Menu(16);
    ui->ModeSwitch(2);
    ui->LevelSelectionFunction(1);
    for (int frame = 0; frame < 10 && world->activeScene().buildIndex() != 1; ++frame) Frames(1);
    EXPECT_EQ(world->activeScene().buildIndex(), 1);
    EXPECT_EQ(world->activeScene().name(), "street");
}

}  // namespace
