// The on-screen touch controls without a window: touches by screen position feed the touch-controls
// layer's virtual axes and keys, in action scenes only.
#include "engine/render/OnScreenControls.h"

#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
