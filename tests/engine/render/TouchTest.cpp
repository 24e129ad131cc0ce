// Several fingers on the on-screen controls at once, without a window: each finger keeps what it
// pressed, so the stick, the trackpad and the buttons work together.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/SceneLoader.h"
#include "engine/input/TouchControls.h"
#include "engine/render/OnScreenControls.h"
#include "engine/ui/Canvas.h"
#include "support/WorldFixture.h"

namespace {

using engine::KeyCode;
using engine::OnScreenControls;
using engine::TouchControls;

// Drives the controls by calling the pointer methods directly, with a number for each finger, then
// runs a frame and reads the axes and keys that game code would read.
class TouchTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The positions in the tests are pixels on a screen of this size, so it is fixed before
        // the scene is loaded. Another size would move the controls from under the fingers.
        engine::Canvas::screenSize = {1280.0f, 720.0f};
        const std::filesystem::path root =
            std::filesystem::path(HEROCITY_TEST_FIXTURES) / ".." / "window" / "data";
        engine::SceneLoader::Install(*world, root);
        // The same scene stands at both indices, so 0 and 1 differ by index alone. Load(1) gives
        // the tests their controls, and Load(0) takes the part of the menu.
        world->SetBuildList({root / "scenes" / "panel.json", root / "scenes" / "panel.json"});
        world->AddSystem(std::make_unique<TouchControls>());
        world->AddSystem(std::make_unique<OnScreenControls>());
        // The world owns the system; this pointer is borrowed and must not outlive it.
        controls = world->GetSystem<OnScreenControls>();
        Load(1);
    }
    // ASSERT returns from this function only, so a caller goes on after a failed load. The frame
    // at the end lets the new scene run once before any finger goes down.
    void Load(int index) {
        std::string error;
        ASSERT_TRUE(world->LoadScene(index, &error)) << error;
        world->Frame(1.0f / 60.0f);
    }
    void Step() { world->Frame(1.0f / 60.0f); }
    OnScreenControls* controls = nullptr;
};

// At 1280x720: the stick's centre (170, 550), radius 110; G at (950, 550), H at (1050, 550); the
// trackpad 640..1280 x 108..432.
TEST_F(TouchTest, OneFingerSteersWhileAnotherTurnsTheCamera) {
    ASSERT_TRUE(controls->PointerDown({170, 550}, 0));
    ASSERT_TRUE(controls->PointerDown({900, 200}, 1));
    EXPECT_EQ(controls->touches(), 2u);
    // 280 - 170 = 110 px, the full radius, so the axis reads 1.
    controls->PointerMove({280, 550}, 0);  // stick full right
    // A tenth of the drag arrives on the axes: 30 px gives 3 and 10 px gives 1. Up is a smaller y
    // on the screen but a positive Mouse Y.
    controls->PointerMove({930, 190}, 1);  // 30 px right, 10 up
    Step();
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse Y"), 1.0f);

    // The camera finger lifts: the stick stays held.
    controls->PointerUp({930, 190}, 1);
    controls->PointerMove({950, 190}, 1);  // a lifted finger moves nothing
    Step();
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 1.0f);
    // The trackpad reports the movement since the last frame, so it falls back to 0 without one,
    // whereas the stick keeps its value while it is held.
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
    controls->PointerUp({280, 550}, 0);
    Step();
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(controls->touches(), 0u);
}

TEST_F(TouchTest, TheStickBelongsToTheFirstFingerAndButtonsHeldTogetherAllShow) {
    // 660 - 550 = 110 px below the centre, the full radius, and down counts as negative.
    ASSERT_TRUE(controls->PointerDown({170, 660}, 0));  // stick full down
    Step();
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), -1.0f);
    EXPECT_TRUE(controls->PointerDown({170, 440}, 5)) << "taken, so the UI does not get it";
    // This spot is 110 px above the centre. If the second finger steered, Vertical would read 1
    // instead of -1.
    controls->PointerMove({170, 440}, 5);
    controls->PointerUp({170, 440}, 5);
    Step();
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), -1.0f) << "the second finger does not steer";

    ASSERT_TRUE(controls->PointerDown({950, 550}, 1));
    ASSERT_TRUE(controls->PointerDown({1050, 550}, 2));
    Step();
    EXPECT_TRUE(TouchControls::GetKeyDown(KeyCode::G));
    EXPECT_TRUE(TouchControls::GetKeyDown(KeyCode::H));
    EXPECT_TRUE(controls->IsHeld(KeyCode::G));
    EXPECT_TRUE(controls->IsHeld(KeyCode::H));
    controls->PointerUp({950, 550}, 1);
    // Checked without a frame in between: lifting a finger releases its button at once, and H
    // stays with the other finger.
    EXPECT_FALSE(controls->IsHeld(KeyCode::G));
    EXPECT_TRUE(controls->IsHeld(KeyCode::H));

    // Off to the menu: every finger is let go.
    Load(0);
    Step();
    EXPECT_EQ(controls->touches(), 0u);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(controls->held().has_value());
}

// 10 px from one finger and 20 px from the other make 30 px, which is 3 on the axis. If the last
// finger replaced the first, it would read 2.
TEST_F(TouchTest, TwoFingersOnTheTrackpadAddUpTheirDrags) {
    ASSERT_TRUE(controls->PointerDown({700, 200}, 0));
    ASSERT_TRUE(controls->PointerDown({1000, 300}, 1));
    controls->PointerMove({710, 200}, 0);
    controls->PointerMove({1020, 300}, 1);
    Step();
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 3.0f);
}

}  // namespace
