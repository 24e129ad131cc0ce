// The on-screen touch controls without a window: touches by screen position feed the touch-controls
// layer's virtual axes and keys, in action scenes only.
#include "engine/render/OnScreenControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/data/SceneLoader.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Canvas.h"
#include "support/WorldFixture.h"

namespace {

using engine::KeyCode;
using engine::OnScreenControls;
using engine::TouchControls;

class OnScreenControlsTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Canvas::screenSize = {1280.0f, 720.0f};
        const std::filesystem::path root =
            std::filesystem::path(HEROCITY_TEST_FIXTURES) / ".." / "window" / "data";
        engine::SceneLoader::Install(*world, root);
        // Scene 0 stands for the menu, scene 1 for an action scene.
        world->SetBuildList({root / "scenes" / "panel.json", root / "scenes" / "panel.json"});
        world->AddSystem(std::make_unique<TouchControls>());
        world->AddSystem(std::make_unique<OnScreenControls>());
        controls = world->GetSystem<OnScreenControls>();
    }
    void Load(int index) {
        std::string error;
        ASSERT_TRUE(world->LoadScene(index, &error)) << error;
        world->Frame(1.0f / 60.0f);
    }
    OnScreenControls* controls = nullptr;
};

// At 1280x720: the stick's centre (170, 550), radius 110; button G at (950, 550); the trackpad
// 640..1280 x 108..432.
TEST_F(OnScreenControlsTest, TheStickFeedsHorizontalAndVerticalUntilLetGo) {
    Load(1);
    ASSERT_TRUE(controls->visible());
    ASSERT_TRUE(controls->PointerDown({280, 550}));  // the right edge
    world->Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
    controls->PointerMove({170, 330});  // far above: clamped to the rim
    world->Frame(1.0f / 60.0f);
    EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 1.0f);
    controls->PointerUp({170, 330});
    world->Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
}

TEST_F(OnScreenControlsTest, AButtonPressesItsKeyForOneFrameAndTheTrackpadFeedsTheMouseAxes) {
    Load(1);
    ASSERT_TRUE(controls->PointerDown({950, 550}));
    world->Frame(1.0f / 60.0f);
    EXPECT_TRUE(TouchControls::GetKeyDown(KeyCode::G));
    EXPECT_FALSE(TouchControls::GetKeyDown(KeyCode::H));
    controls->PointerUp({950, 550});
    world->Frame(1.0f / 60.0f);
    EXPECT_FALSE(TouchControls::GetKeyDown(KeyCode::G));

    ASSERT_TRUE(controls->PointerDown({900, 200}));
    controls->PointerMove({920, 190});
    world->Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 2.0f);  // 20 px right at 0.1 per pixel
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse Y"), 1.0f);  // 10 px up
    world->Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
    controls->PointerUp({920, 190});

    EXPECT_FALSE(controls->PointerDown({640, 650})) << "between the stick and the buttons";
}

TEST_F(OnScreenControlsTest, TheMenuHasNone) {
    Load(0);
    EXPECT_FALSE(controls->visible());
    EXPECT_FALSE(controls->PointerDown({170, 550}));
    EXPECT_FALSE(controls->PointerDown({950, 550}));
}

// With no finger on the stick the knob shows where the keys or the pad steer (at most on the rim); a
// finger on it wins over them.
TEST_F(OnScreenControlsTest, TheKnobFollowsTheKeysWhenNoFingerHoldsTheStick) {
    using Source = TouchControls::Source;
    Load(1);
    auto& touch = world->EnsureSystem<TouchControls>();
    struct Case {
        const char* what;
        Source source;
        float h, v;
        float x, y;  // the knob, screen pixels (centre 170, 550; radius 110)
    };
    const Case cases[] = {
        {"nothing held: the centre", Source::Keyboard, 0.0f, 0.0f, 170.0f, 550.0f},
        {"W: up to the rim", Source::Keyboard, 0.0f, 1.0f, 170.0f, 440.0f},
        {"A: left", Source::Keyboard, -1.0f, 0.0f, 60.0f, 550.0f},
        {"D and S: the lower right, on the rim", Source::Keyboard, 1.0f, -1.0f, 247.78f, 627.78f},
        {"a pad's stick half over", Source::Gamepad, 0.5f, 0.0f, 225.0f, 550.0f},
    };
    for (const Case& c : cases) {
        touch.SetSourceAxis(c.source, TouchControls::kHorizontal, c.h);
        touch.SetSourceAxis(c.source, TouchControls::kVertical, c.v);
        EXPECT_NEAR(controls->knob().x, c.x, 0.05f) << c.what;
        EXPECT_NEAR(controls->knob().y, c.y, 0.05f) << c.what;
        touch.SetSourceAxis(c.source, TouchControls::kHorizontal, 0.0f);
        touch.SetSourceAxis(c.source, TouchControls::kVertical, 0.0f);
    }
    touch.SetSourceAxis(Source::Keyboard, TouchControls::kVertical, 1.0f);
    ASSERT_TRUE(controls->PointerDown({170, 605}));  // a finger half way down
    EXPECT_NEAR(controls->knob().y, 605.0f, 0.05f) << "the finger's stick, not the key";
    controls->PointerUp({170, 605});
    EXPECT_NEAR(controls->knob().y, 440.0f, 0.05f) << "let go: the key again";
}

// Every button has an icon and its key's name; the climb and sink buttons hold their key while
// pressed (two fingers on one: held until the last lets go), the others press it once.
TEST_F(OnScreenControlsTest, ButtonsShowTheirKeysAndTheClimbButtonsHold) {
    Load(1);
    const auto buttons = controls->buttons();
    for (const auto& b : buttons) {
        EXPECT_STRNE(b.keyName, "") << b.label;
        EXPECT_STRNE(b.padName, "") << b.label;
        EXPECT_EQ(b.keyName, engine::KeyCodeName(b.key) == "LeftControl" ? std::string("CTRL")
                             : b.key == KeyCode::Space                   ? std::string("SPACE")
                                                                         : engine::KeyCodeName(b.key))
            << b.label;
    }
    auto spot = [&](KeyCode key) {
        for (const auto& b : buttons)
            if (b.key == key) return b;
        ADD_FAILURE() << "no button for " << engine::KeyCodeName(key);
        return buttons[0];
    };
    const auto climb = spot(KeyCode::Space), sink = spot(KeyCode::LeftControl), fly = spot(KeyCode::F);
    EXPECT_TRUE(climb.held && sink.held);
    EXPECT_FALSE(fly.held);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const float dx = buttons[i].area.centre.x - buttons[j].area.centre.x;
            const float dy = buttons[i].area.centre.y - buttons[j].area.centre.y;
            EXPECT_GT(std::sqrt(dx * dx + dy * dy), buttons[i].area.radius + buttons[j].area.radius)
                << buttons[i].label << " and " << buttons[j].label << " overlap";
        }

    ASSERT_TRUE(controls->PointerDown(climb.area.centre, 1));
    world->Frame(1.0f / 60.0f);
    EXPECT_TRUE(TouchControls::GetKey(KeyCode::Space));
    ASSERT_TRUE(controls->PointerDown(climb.area.centre, 2));
    controls->PointerUp(climb.area.centre, 1);
    world->Frame(1.0f / 60.0f);
    EXPECT_TRUE(TouchControls::GetKey(KeyCode::Space)) << "the second finger still holds it";
    controls->PointerUp(climb.area.centre, 2);
    EXPECT_FALSE(TouchControls::GetKey(KeyCode::Space));

    ASSERT_TRUE(controls->PointerDown(fly.area.centre));
    world->Frame(1.0f / 60.0f);
    EXPECT_TRUE(TouchControls::GetKeyDown(KeyCode::F));
    EXPECT_FALSE(TouchControls::GetKey(KeyCode::F)) << "a press button does not hold";
    controls->PointerUp(fly.area.centre);

    ASSERT_TRUE(controls->PointerDown(sink.area.centre));
    EXPECT_TRUE(TouchControls::GetKey(KeyCode::LeftControl));
    Load(0);  // the scene changes under the finger
    world->Frame(1.0f / 60.0f);
    EXPECT_FALSE(TouchControls::GetKey(KeyCode::LeftControl)) << "let go with the controls";
}

}  // namespace
