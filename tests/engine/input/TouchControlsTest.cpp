// The touch-controls layer without devices: each source keeps its own value and the strongest one wins,
// the on-screen feed makes the layer on first use, and presses from game code land in the next frame.
#include "engine/input/TouchControls.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/WorldFixture.h"

namespace {

using engine::KeyCode;
using engine::TouchControls;
using Source = engine::TouchControls::Source;

// Records, frame by frame, whether game code saw the key down during Update.
class KeyProbe : public engine::Component {
  public:
    KeyCode key = KeyCode::G;
    std::vector<bool> seen;
    void Update() override { seen.push_back(TouchControls::GetKeyDown(key)); }
};

class TouchControlsTest : public testing_support::WorldFixture {};

TEST_F(TouchControlsTest, TheStrongestSourceWinsPerAxis) {
    auto& touch = world->EnsureSystem<TouchControls>();
    struct Case {
        const char* what;
        float script, virtualStick, keyboard, gamepad, expected;
    };
    const Case cases[] = {
        {"nothing held", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"script alone", 0.5f, 0.0f, 0.0f, 0.0f, 0.5f},
        {"key beats a weaker script hold", 0.5f, 0.0f, 1.0f, 0.0f, 1.0f},
        {"opposite key: the larger magnitude, sign and all", 0.5f, 0.0f, -1.0f, 0.0f, -1.0f},
        {"stick beats a weaker opposite script", -0.3f, 0.0f, 0.0f, 0.6f, 0.6f},
        {"joystick and stick: the stronger", 0.0f, -0.8f, 0.0f, 0.6f, -0.8f},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(touch.HoldAxis("Vertical", c.script));
        touch.SetSourceAxis(Source::Virtual, TouchControls::kVertical, c.virtualStick);
        touch.SetSourceAxis(Source::Keyboard, TouchControls::kVertical, c.keyboard);
        touch.SetSourceAxis(Source::Gamepad, TouchControls::kVertical, c.gamepad);
        EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), c.expected) << c.what;
        EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f) << c.what << ": other axes untouched";
    }
}

TEST_F(TouchControlsTest, OnScreenControlsMakeTheLayerAndHoldTheirValue) {
    ASSERT_EQ(world->GetSystem<TouchControls>(), nullptr);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f) << "no layer: axes read 0";

    EXPECT_TRUE(TouchControls::SetVirtualAxis("Horizontal", 0.7f));
    ASSERT_NE(world->GetSystem<TouchControls>(), nullptr);
    Frames(3);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 0.7f) << "held until set again";
    EXPECT_TRUE(TouchControls::SetVirtualAxis("Horizontal", 4.0f));
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 1.0f) << "a stick axis stays in [-1, 1]";
    EXPECT_TRUE(TouchControls::SetVirtualAxis("Mouse X", 4.0f));
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 4.0f) << "the trackpad's delta is not clamped";

    // A name no other test uses: each place warns once per name for the whole run.
    EXPECT_FALSE(TouchControls::SetVirtualAxis("Jetpack", 1.0f));
    EXPECT_FALSE(TouchControls::SetVirtualAxis("Jetpack", 1.0f));
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Jetpack"), 0.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Jetpack"), 0.0f);
    EXPECT_EQ(LogLinesWith("unknown axis 'Jetpack'"), 2) << "once for the feed, once for the read:\n"
                                                         << LogText();
}

TEST_F(TouchControlsTest, PressesFromGameCodeAreDownForTheWholeNextFrame) {
    auto* probe = world->CreateGameObject("Probe")->AddComponent<KeyProbe>();
    // A button's click handler runs in Update; the probe reads in its own Update of the same frame.
    class Clicker : public engine::Component {
      public:
        int clickAt = -1, frame = 0;
        void Update() override {
            if (frame++ == clickAt) TouchControls::PressVirtualKey(KeyCode::G);
        }
    };
    auto* clicker = world->CreateGameObject("Button")->AddComponent<Clicker>();
    clicker->clickAt = 1;
    Frames(4);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, false, true, false}))
        << "down in the frame after the click, not in the click's own frame";

    auto& touch = *world->GetSystem<TouchControls>();
    probe->seen.clear();
    touch.PressKey(KeyCode::G);  // the console, between frames
    touch.PressKey(KeyCode::G);  // twice in one frame is still one press
    Frames(2);
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
}

}  // namespace
