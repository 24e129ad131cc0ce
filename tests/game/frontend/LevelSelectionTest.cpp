// The level list's scroll window and the load of the action scene, on the real menu scene: the 3 s
// window counts on across steps, a stopped animation keeps its time, and the loading bar rises with the
// load's progress until the action scene replaces the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Slider.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace {

class LevelSelectionTest : public menutest::MenuFixture {
  protected:
    void UnlockAll() {
        for (int i = 0; i < 9; ++i) engine::Prefs::SetInt("level" + std::to_string(i), 1);
    }
    bool Animating() { return Field("ButtonClicked").asBool(); }
    double X() { return Field("x").asFloat(); }
};

TEST_F(LevelSelectionTest, AStepInsideARunningWindowGetsOnlyTheRestOfIt) {
    UnlockAll();
    StartMenu();
    ui->Main_Menu(16);
    Advance(2.0);
    EXPECT_TRUE(Animating());
    EXPECT_NEAR(X(), 2.0, 0.05);
    ui->ScrollBar(2);
    EXPECT_NEAR(Field("k").asFloat(), Scroll() - 0.125, 1e-5) << "from where the bar is now";
    Advance(1.1);
    EXPECT_FALSE(Animating()) << "the window ended 3 s after the first opening";
    EXPECT_EQ(X(), 0.0);
    // After a window has ended, the next step gets a whole one.
    ui->ScrollBar(1);
    Advance(2.5);
    EXPECT_TRUE(Animating());
    Advance(0.6);
    EXPECT_FALSE(Animating());
}

TEST_F(LevelSelectionTest, StoppingTheAnimationKeepsItsTime) {
    UnlockAll();
    StartMenu();
    ui->Main_Menu(16);
    Advance(1.0);
    ui->ScrollBarFunction();
    const float held = Scroll();
    const double x = X();
    Advance(1.0);
    EXPECT_FALSE(Animating());
    EXPECT_EQ(Scroll(), held) << "no easing while stopped";
    EXPECT_EQ(X(), x);
    ui->ScrollBar(2);
    Advance(1.9);
    EXPECT_TRUE(Animating());
    Advance(0.2);
    EXPECT_FALSE(Animating()) << "the window went on from the time already run";
}

TEST_F(LevelSelectionTest, TheStepsFollowTheGameClock) {
    UnlockAll();
    StartMenu();
    ui->Main_Menu(16);
    engine::Time::timeScale = 0.0f;
    Advance(5.0);
    EXPECT_TRUE(Animating()) << "a frozen clock holds the window open";
    EXPECT_EQ(X(), 0.0);
    engine::Time::timeScale = 1.0f;
    Advance(3.1);
    EXPECT_FALSE(Animating());
}

TEST_F(LevelSelectionTest, TheLoadingBarRisesUntilTheActionSceneReplacesTheMenu) {
    StartMenu();
    engine::Ref<engine::Slider> bar = &Widget<engine::Slider>("Canvas/Loading/Slider");
    ui->LevelSelectionFunction(7);
    EXPECT_TRUE(Active("Canvas/Loading"));
    EXPECT_EQ(engine::Prefs::GetInt("Level"), 7);
    EXPECT_EQ(engine::Prefs::GetInt("endless"), 2);
    std::vector<float> seen{bar->GetValue()};
    for (int frame = 0; frame < 30 && bar; ++frame) {
        Frames(1);
        if (bar) seen.push_back(bar->GetValue());
    }
    ASSERT_FALSE(bar) << "the menu is gone";
    EXPECT_EQ(world->activeScene().buildIndex(), 1);
    EXPECT_EQ(seen.front(), 0.0f) << "set before the first wait";
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    for (float v : seen) EXPECT_LE(v, 1.0f);
    std::vector<float> distinct = seen;
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_GE(distinct.size(), 2u) << "the bar moves";
}

}  // namespace
