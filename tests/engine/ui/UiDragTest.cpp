// Sliders and scroll bars dragged by the pointer, without a window (tests/window/data/scenes/drag.json):
// the press jumps or catches the handle, moves drag it, the value goes through the widget's setter so
// onValueChanged hears every change.
#include <gtest/gtest.h>

#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiPointer.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::SliderDirection;
using engine::UiPointer;
using engine::Vector2;

class UiDragTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        MustLoad(uitest::kFixtures / ".." / "window" / "data" / "scenes" / "drag.json");
        world->Frame(1.0f / 60.0f);
        pointer = &world->EnsureSystem<UiPointer>();
        script = Get<uitest::MenuScript>("Receiver");
        volume = Get<engine::Slider>("Canvas/Volume");
        steps = Get<engine::Slider>("Canvas/Steps");
        list = Get<engine::Scrollbar>("Canvas/List");
        ASSERT_TRUE(script && volume && steps && list);
        script->calls.clear();
    }
    UiPointer* pointer = nullptr;
    uitest::MenuScript* script = nullptr;
    engine::Slider* volume = nullptr;
    engine::Slider* steps = nullptr;
    engine::Scrollbar* list = nullptr;
};

TEST(UiDragMapping, TheFractionAlongATrackFollowsItsDirection) {
    const engine::Rect track(100, 50, 200, 400);  // layout units, lower-left origin
    struct Case {
        SliderDirection direction;
        Vector2 at;
        float fraction;
    };
    const Case cases[] = {
        {SliderDirection::LeftToRight, {150, 0}, 0.25f}, {SliderDirection::RightToLeft, {150, 0}, 0.75f},
        {SliderDirection::BottomToTop, {0, 150}, 0.25f}, {SliderDirection::TopToBottom, {0, 150}, 0.75f},
        {SliderDirection::LeftToRight, {-50, 0}, 0.0f},  {SliderDirection::LeftToRight, {900, 0}, 1.0f},
        {SliderDirection::TopToBottom, {0, 900}, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(UiPointer::FractionAlong(track, c.at, static_cast<int>(c.direction)), c.fraction)
            << static_cast<int>(c.direction) << " at " << c.at.x << ", " << c.at.y;
    EXPECT_FLOAT_EQ(UiPointer::FractionAlong(engine::Rect(0, 0, 0, 0), {5, 5}, 0), 0.0f) << "a flat track";
    EXPECT_FLOAT_EQ(UiPointer::ScrollValueFor(0.375f, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(UiPointer::ScrollValueFor(-0.1f, 0.25f), 0.0f);
    EXPECT_FLOAT_EQ(UiPointer::ScrollValueFor(0.3f, 1.0f), 0.0f) << "a handle as long as the track";
}

// Volume: 0..10 at 2, its track x 440..840, screen y 140..180, the 20-wide handle centred at x 520.
TEST_F(UiDragTest, APressOnTheTrackJumpsTheSliderAndADragCarriesItToTheEnd) {
    pointer->PointerDown({740, 160});
    EXPECT_FLOAT_EQ(volume->GetValue(), 7.5f);
    EXPECT_EQ(pointer->dragged(), volume);
    pointer->PointerMove({1000, 400});  // far past the end, off the slider: still its drag
    EXPECT_FLOAT_EQ(volume->GetValue(), 10.0f);
    pointer->PointerMove({1010, 400});  // no change, no call
    pointer->PointerUp({1010, 400});
    EXPECT_EQ(pointer->dragged(), nullptr);
    EXPECT_EQ(script->calls, (std::vector<std::string>{"SetVolume 7.5", "SetVolume 10.0"}));
    pointer->PointerMove({500, 160});  // let go: moves do nothing
    EXPECT_FLOAT_EQ(volume->GetValue(), 10.0f);
    // The handle shows the value: at the right end now.
    const engine::Rect handle = Get<engine::RectTransform>("Canvas/Volume/Handle Slide Area/Handle")->rect();
    EXPECT_FLOAT_EQ(handle.x + handle.width * 0.5f, 840.0f);
}

TEST_F(UiDragTest, AHandleCaughtOffCentreMovesByThePointersTravelWithoutAJump) {
    pointer->PointerDown({525, 160});  // 5 right of the handle's centre
    EXPECT_FLOAT_EQ(volume->GetValue(), 2.0f);
    EXPECT_TRUE(script->calls.empty()) << "catching the handle changes nothing";
    pointer->PointerMove({625, 170});  // 100 px = a quarter of the track
    EXPECT_NEAR(volume->GetValue(), 4.5f, 1e-4f);
    pointer->PointerUp({625, 170});
    EXPECT_EQ(script->calls.size(), 1u);
}

// Steps: 0..4 whole numbers growing upwards, screen x 220..260, y 210 (top) .. 510 (bottom).
TEST_F(UiDragTest, AVerticalWholeNumberSliderRoundsWhatThePointerGives) {
    pointer->PointerDown({240, 330});  // 0.6 of the way up: 2.4
    EXPECT_FLOAT_EQ(steps->GetValue(), 2.0f);
    pointer->PointerMove({240, 230});  // 0.93: 3.73
    EXPECT_FLOAT_EQ(steps->GetValue(), 4.0f);
    pointer->PointerMove({240, 520});  // below the bottom
    EXPECT_FLOAT_EQ(steps->GetValue(), 0.0f);
    pointer->PointerUp({240, 520});
    EXPECT_EQ(script->calls, (std::vector<std::string>{"SetVolume 2.0", "SetVolume 4.0", "SetVolume 0.0"}));
}

// List: a scroll bar growing downwards, screen x 620..660, y 260..660, handle a quarter long at the top.
TEST_F(UiDragTest, AScrollBarCentresItsHandleOnATrackPressAndFollowsADraggedHandle) {
    pointer->PointerDown({640, 560});  // 3/4 down: the handle spans 5/8..7/8
    EXPECT_NEAR(list->GetValue(), 0.625f / 0.75f, 1e-5f);
    pointer->PointerUp({640, 560});
    list->SetValueWithoutNotify(0.0f);
    script->calls.clear();

    pointer->PointerDown({640, 300});  // on the handle (260..360)
    EXPECT_FLOAT_EQ(list->GetValue(), 0.0f);
    pointer->PointerMove({640, 400});  // a quarter of the track down: a third of the free travel
    EXPECT_NEAR(list->GetValue(), 1.0f / 3.0f, 1e-5f);
    pointer->PointerMove({640, 900});
    EXPECT_FLOAT_EQ(list->GetValue(), 1.0f);
    pointer->PointerUp({640, 900});
    EXPECT_EQ(script->calls.size(), 2u);
}

TEST_F(UiDragTest, WhatTakesNoInputIsNotDragged) {
    auto* locked = Get<engine::Slider>("Canvas/Locked");
    pointer->PointerDown({1040, 360});
    pointer->PointerMove({1180, 360});
    pointer->PointerUp({1180, 360});
    EXPECT_FLOAT_EQ(locked->GetValue(), 0.5f);
    EXPECT_EQ(pointer->dragged(), nullptr);

    // Made non-interactable mid-drag: the drag ends there.
    pointer->PointerDown({540, 160});
    EXPECT_FLOAT_EQ(volume->GetValue(), 2.5f);
    volume->interactable = false;
    pointer->PointerMove({740, 160});
    EXPECT_FLOAT_EQ(volume->GetValue(), 2.5f);
    EXPECT_EQ(pointer->dragged(), nullptr);
    pointer->PointerUp({740, 160});
    EXPECT_EQ(script->calls.size(), 1u);
}

TEST_F(UiDragTest, OnlyThePointerThatPressedDrags) {
    pointer->PointerDown({540, 160}, 3);  // finger 3
    EXPECT_FLOAT_EQ(volume->GetValue(), 2.5f);
    pointer->PointerDown({240, 330}, 4);  // a second finger is not the UI's
    EXPECT_FLOAT_EQ(steps->GetValue(), 0.0f);
    pointer->PointerMove({740, 160});  // the mouse
    pointer->PointerMove({740, 160}, 4);
    EXPECT_FLOAT_EQ(volume->GetValue(), 2.5f);
    pointer->PointerUp({240, 330}, 4);
    EXPECT_TRUE(pointer->holding());
    pointer->PointerMove({640, 160}, 3);
    EXPECT_FLOAT_EQ(volume->GetValue(), 5.0f);
    pointer->PointerUp({640, 160}, 3);
    EXPECT_FALSE(pointer->holding());
}

TEST_F(UiDragTest, ACancelledPointerLetsGoWithoutMovingOrClicking) {
    pointer->PointerDown({540, 160}, 3);
    pointer->Cancel(3);
    EXPECT_FALSE(pointer->holding());
    pointer->PointerMove({740, 160}, 3);
    EXPECT_FLOAT_EQ(volume->GetValue(), 2.5f);
    pointer->PointerDown({240, 330}, 4);  // another finger takes the UI now
    EXPECT_FLOAT_EQ(steps->GetValue(), 2.0f);
    pointer->PointerUp({240, 330}, 4);
}

}  // namespace
