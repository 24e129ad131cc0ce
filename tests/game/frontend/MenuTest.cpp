// The main menu's navigation table on the real menu scene: for every code, the sound it plays and the
// panels and hero models it switches, in order (hide first, then show); codes outside the table do
// nothing at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/frontend/SaveNotice.h"
#include "tests/engine/store/FileFlags.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

// Writes "+Name" / "-Name" as its object is switched on and off.
class MenuPanelProbe : public engine::Component {
  public:
    // One list for all probes, so the order of switches across different objects is kept. Being
    // static it outlives a scene load, and Probe has to empty it for each case.
    static inline Strings events;
    void OnEnable() override { events.push_back("+" + gameObject()->name()); }
    void OnDisable() override { events.push_back("-" + gameObject()->name()); }
};

// The members are public because the lambdas in the case table reach them through a MenuTest
// reference, which protected access would not allow from the derived test classes.
class MenuTest : public menutest::MenuFixture {
  public:
    void SetUp() override {
        MenuFixture::SetUp();
        engine::TypeRegistry::Register<MenuPanelProbe>("MenuPanelProbe");
    }
    void Probe() {
        for (const char* path :
             {"Canvas/MainMenu", "Canvas/Showroom", "Canvas/LevelSelection", "Canvas/Settings",
              "Canvas/Share", "Canvas/MoreApps", "Canvas/Exit", "Canvas/Loading", "HeroStage/HeroNova",
              "HeroStage/HeroVolt", "HeroStage/HeroAtlas", "HeroStage/HeroEmber", "HeroStage/HeroTide"})
            Obj(path)->AddComponent<MenuPanelProbe>();
        // Cleared last, so that events from attaching the probes, or from the scene loaded before,
        // do not count as the menu's.
        MenuPanelProbe::events.clear();
    }
    // The showroom on display with hero 2, as after two steps forward.
    void OnShowroomWithHero2() {
        SetActive("Canvas/MainMenu", false);
        SetActive("Canvas/Showroom", true);
        SetActive("HeroStage/HeroAtlas", true);
        // The index counts from 0 in the order Nova, Volt, Atlas, Ember, Tide. Writing the field
        // switches no model, so HeroAtlas is shown by hand above to agree with it.
        SetField("currentSelectedCar", engine::Value(2));
    }
    // Hides the main menu too, so that a code leading back to it produces a "+MainMenu" event.
    void Only(const std::string& panel) {
        SetActive("Canvas/MainMenu", false);
        SetActive(panel, true);
    }
};

TEST_F(MenuTest, EachCodePlaysItsSoundThenHidesThenShows) {
    const std::string click = "ButtonClick", select = "UiSelect", next = "UiNext";
    struct Case {
        int code;
        std::function<void(MenuTest&)> before;
        Strings sounds;
        Strings events;
    };
    const auto none = [](MenuTest&) {};
    // Each row gives the code, the state to prepare, then the expected sounds and switches. An
    // empty list is a real expectation: code 3 clicks but must switch no panel.
    const std::vector<Case> cases = {
        {0, none, {click}, {"-MainMenu", "+Showroom", "+HeroNova"}},
        {1, none, {}, {}},
        {2, none, {click}, {"-MainMenu", "+Settings"}},
        {3, none, {click}, {}},
        {4, none, {click}, {"-MainMenu", "+Exit"}},
        {5, [](MenuTest& t) { t.OnShowroomWithHero2(); }, {click}, {"-Showroom", "+MainMenu", "-HeroAtlas"}},
        {6,
         [](MenuTest& t) { t.OnShowroomWithHero2(); },
         {select},
         {"-Showroom", "+LevelSelection", "-HeroAtlas"}},
        {7, [](MenuTest& t) { t.Only("Canvas/Exit"); }, {select}, {"-Exit", "+MainMenu"}},
        {8, [](MenuTest& t) { t.Only("Canvas/Exit"); }, {select}, {}},
        {9, [](MenuTest& t) { t.Only("Canvas/Settings"); }, {select}, {"-Settings", "+MainMenu"}},
        {10,
         [](MenuTest& t) {
             t.Only("Canvas/LevelSelection");
             // Coming back to the showroom shows the selected hero: 2 gives HeroAtlas here, where
             // code 0 on a fresh menu gives HeroNova.
             t.SetField("currentSelectedCar", engine::Value(2));
         },
         {click},
         {"-LevelSelection", "+Showroom", "+HeroAtlas"}},
        {11, [](MenuTest& t) { t.Only("Canvas/Share"); }, {select}, {"-Share", "+MainMenu"}},
        {12, [](MenuTest& t) { t.Only("Canvas/MoreApps"); }, {select}, {"-MoreApps", "+MainMenu"}},
        {13, [](MenuTest& t) { t.OnShowroomWithHero2(); }, {next}, {"-HeroAtlas", "+HeroEmber"}},
        {14, [](MenuTest& t) { t.OnShowroomWithHero2(); }, {next}, {"-HeroAtlas", "+HeroVolt"}},
        {15, [](MenuTest& t) { t.OnShowroomWithHero2(); }, {select}, {}},  // no coins: the message only
        {16, none, {click}, {"+LevelSelection"}},
        {17, [](MenuTest& t) { t.SetActive("Canvas/LevelSelection", true); }, {select}, {"-LevelSelection"}},
        {18, none, {}, {}},
        {-1, none, {}, {}},
        {1000, none, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        // Reloads the scene for each row, so the panels and the selection left by one code do not
        // reach the next.
        StartMenu();
        c.before(*this);
        // Attached after the preparation, whose own switches must not be recorded.
        Probe();
        // Called only to move the audio mark past anything already played; the next call then
        // returns just what this code plays.
        Sounds();
        ui->Main_Menu(c.code);
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_EQ(MenuPanelProbe::events, c.events);
    }
}

TEST_F(MenuTest, LinksAndQuit) {
    StartMenu();
    ui->Main_Menu(1);
    EXPECT_EQ(engine::Application::lastUrl(), ui->developerPageUrl);
    ui->Main_Menu(3);
    EXPECT_EQ(engine::Application::lastUrl(), ui->shareLinkPrefix + "com.herocity.game");
    ui->rateus();
    EXPECT_EQ(engine::Application::lastUrl(), ui->rateUsUrl);
    ui->cross_promo_1();
    EXPECT_EQ(engine::Application::lastUrl(), ui->crossPromoUrl1);
    ui->cross_promo_2();
    EXPECT_EQ(engine::Application::lastUrl(), ui->crossPromoUrl2);
    // The count starts from the Application reset in SetUp: codes 1 and 3, rateus and the two
    // promos make five.
    EXPECT_EQ(engine::Application::openedUrls().size(), 5u);
    for (const std::string& url : engine::Application::openedUrls())
        EXPECT_TRUE(engine::Application::IsOpenableUrl(url)) << url;
    // Checked before code 8, which plays a sound of its own.
    EXPECT_TRUE(Sounds() == Strings{"ButtonClick"}) << "only the share button clicks";
    EXPECT_FALSE(engine::Application::quitRequested());
    ui->Main_Menu(8);
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(MenuTest, StartShowsTheBalanceAndHidesEveryHero) {
    // Progress is stored before StartMenu because the menu's first frame reads it.
    engine::Prefs::SetInt("Cash", 12345);
    engine::Prefs::SetInt("level1", 1);
    engine::Prefs::SetInt("level3", 1);
    engine::Prefs::SetInt("level5", 2);  // only 1 unlocks
    StartMenu();
    EXPECT_EQ(Widget<engine::Text>("Canvas/Coins").text, "12345");
    for (const char* hero : {"HeroNova", "HeroVolt", "HeroAtlas", "HeroEmber", "HeroTide"})
        EXPECT_FALSE(Active(std::string("HeroStage/") + hero)) << hero;
    EXPECT_TRUE(Active("Canvas/MainMenu"));
    EXPECT_FALSE(Active("Canvas/Showroom"));
    for (int level = 2; level <= 10; ++level) {
        const std::string path = "Canvas/LevelSelection/List/Level" + std::to_string(level);
        // The button for level N follows the key with index N - 2: level1 opens Level3 and level3
        // opens Level5. The value 2 under level5 leaves Level7 locked.
        const bool open = level == 3 || level == 5;
        EXPECT_EQ(Widget<engine::Button>(path).interactable, open) << path;
        EXPECT_EQ(Widget<engine::Image>(path).sprite.name(),
                  open ? "LevelOpen" + std::to_string(level) : std::string("LevelLocked"))
            << path;
    }
    // This is the index of the key, not the number on the button, and level5 does not count
    // because its value is not 1.
    EXPECT_EQ(Field("currentLevel").asInt(), 3) << "the highest unlocked index";
}

// A save file that can be read but not written: the menu tells the player once in the run, for six
// seconds, that progress will not be saved. A writable one tells nothing.
TEST_F(MenuTest, AnUnwritableSaveFileIsToldOnceOnTheMenu) {
    // The flag is static and outlives scenes and tests, so one set earlier would suppress the
    // notice here.
    SaveNotice::shown = false;
    StartMenu();
    EXPECT_FALSE(Active("Canvas/SaveNotice"));

    const std::filesystem::path file = dir / "progress.db";
    // Prefs holds a plain pointer to the store, so it is detached before the store is destroyed.
    // The store is closed and opened again because it has to meet the file in its unwritable
    // state.
    engine::Prefs::Use(nullptr);
    store.reset();
    if (!storetest::SetImmutable(file, true)) GTEST_SKIP() << "no immutable attribute on this file system";
    store = engine::Store::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->ReadOnly());
    engine::Prefs::Use(store.get());
    StartMenu();
    EXPECT_TRUE(Active("Canvas/SaveNotice"));
    Advance(5.5);
    EXPECT_TRUE(Active("Canvas/SaveNotice"));
    // 5.5 s and 1.0 s add up to 6.5 s, just past the six seconds the notice stays.
    Advance(1.0);
    EXPECT_FALSE(Active("Canvas/SaveNotice"));
    // The scene is loaded afresh, so only the static flag can keep the notice away.
    StartMenu();
    EXPECT_FALSE(Active("Canvas/SaveNotice")) << "told once a run";

    engine::Prefs::Use(nullptr);
    store.reset();
    // The attribute is lifted once the store is closed, since an immutable file cannot be deleted
    // with the temp folder.
    storetest::SetImmutable(file, false);
    SaveNotice::shown = false;
}

}  // namespace
