// The pointer on the screen UI without a window: which graphic is on top at a screen pixel, and which
// button a press and release there clicks (tests/window/data/scenes/pointer.json).
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::UiPointer;
using engine::Vector2;

class UiPointerTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        MustLoad(uitest::kFixtures / ".." / "window" / "data" / "scenes" / "pointer.json");
        world->Frame(1.0f / 60.0f);
        pointer = &world->EnsureSystem<UiPointer>();
        script = Get<uitest::MenuScript>("Receiver");
    }
    std::vector<std::string> Tap(Vector2 at) {
        script->calls.clear();
        pointer->PointerDown(at);
        pointer->PointerUp(at);
        return script->calls;
    }
    UiPointer* pointer = nullptr;
    uitest::MenuScript* script = nullptr;
};

using Calls = std::vector<std::string>;

// At 1280x720 the three buttons sit at x 240..440 (Play), 540..740 (Shop), 840..1040 (Help), y 310..410.
TEST_F(UiPointerTest, ThePressGoesToTheTopmostGraphicThatCatchesIt) {
    struct Case {
        const char* what;
        Vector2 at;
        Calls calls;
    };
    const Case cases[] = {
        {"Play, under the curtain of a canvas sorted in front", {340, 360}, {}},
        {"Shop, through its icon, under a panel whose group lets touches through",
         {640, 360},
         {"Main_Menu 2"}},
        {"Help, under glass that is no raycast target", {940, 360}, {"Main_Menu 3"}},
        {"between the buttons", {490, 360}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Tap(c.at), c.calls) << c.what;
    EXPECT_EQ(UiPointer::Raycast({340, 360})->gameObject()->name(), "Curtain");
    EXPECT_EQ(UiPointer::Raycast({640, 360})->gameObject()->name(), "Icon");
    EXPECT_EQ(UiPointer::Raycast({10, 10}), nullptr);

    At("Front/Curtain")->SetActive(false);
    EXPECT_EQ(Tap({340, 360}), (Calls{"Main_Menu 1"}));
}

TEST_F(UiPointerTest, AClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    script->calls.clear();
    pointer->PointerDown({640, 360});
    ASSERT_NE(pointer->pressed(), nullptr);
    EXPECT_EQ(pointer->pressed()->gameObject()->name(), "Shop");
    EXPECT_FALSE(pointer->PointerUp({940, 360}));  // let go over Help
    EXPECT_EQ(pointer->pressed(), nullptr);
    EXPECT_TRUE(script->calls.empty());

    Get<engine::Button>("Back/Help")->interactable = false;
    EXPECT_TRUE(Tap({940, 360}).empty());
}

TEST_F(UiPointerTest, PositionsFollowTheCanvasScale) {
    engine::Canvas::screenSize = {1920.0f, 1080.0f};  // scale 1.5 over the 1280x720 layout
    EXPECT_EQ(Tap({940 * 1.5f, 360 * 1.5f}), (Calls{"Main_Menu 3"}));
    EXPECT_TRUE(Tap({1030, 360}).empty());  // Help's place at the old size is empty now
}

}  // namespace
