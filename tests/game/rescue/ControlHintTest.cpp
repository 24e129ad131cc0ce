// Control hints speak of the device the player used last: a tag with its label child, the device
// switched on the touch-controls layer, the label's text following it; a hint that is hidden catches
// up when it shows.
#include "game/rescue/ControlHint.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Text.h"
#include "game/common/GameTypes.h"
#include "support/WorldFixture.h"

namespace {

using Device = engine::TouchControls::Device;

// Switches the input device on TouchControls and checks that the ControlHint on the tag rewrites
// the Text on the child object. An active hint takes up a change in the next frame, and a hidden
// one does so at the moment it is activated. SetUp runs no frame, so each case begins with
// Frames(1) to get the desktop wording.
class ControlHintTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterGameTypes();
        tag = world->CreateGameObject("HandImgJoyStick");
        engine::GameObject* labelObject = world->CreateGameObject("Label");
        labelObject->transform()->SetParent(tag->transform(), false);
        label = labelObject->AddComponent<engine::Text>();
        // Starts with the touch wording, so the keyboard text after the first frame must have come
        // from the hint.
        label->text = "MOVE WITH THE STICK";
        hint = tag->AddComponent<ControlHint>();
        hint->touchText = "MOVE WITH THE STICK";
        hint->keyboardText = "MOVE WITH W A S D";
        hint->gamepadText = "MOVE: LEFT STICK";
    }
    void Use(Device device) { world->EnsureSystem<engine::TouchControls>().UseDevice(device); }
    engine::GameObject* tag = nullptr;
    engine::Text* label = nullptr;
    ControlHint* hint = nullptr;
};

TEST_F(ControlHintTest, TheLabelFollowsTheLastDevice) {
    Frames(1);
    EXPECT_EQ(label->text, "MOVE WITH W A S D") << "no input yet: a desktop";
    struct Case {
        Device device;
        const char* text;
    };
    // Each row differs from the text already on the label, so a missed update cannot pass.
    for (const Case c :
         {Case{Device::Touch, "MOVE WITH THE STICK"}, Case{Device::Gamepad, "MOVE: LEFT STICK"},
          Case{Device::Keyboard, "MOVE WITH W A S D"}, Case{Device::Touch, "MOVE WITH THE STICK"}}) {
        Use(c.device);
        Frames(1);
        EXPECT_EQ(label->text, c.text);
    }
}

TEST_F(ControlHintTest, AHiddenHintIsWordedWhenItShowsAndAMissingTextFallsBackToTouch) {
    Frames(1);
    tag->SetActive(false);
    Use(Device::Gamepad);
    Frames(2);
    EXPECT_EQ(label->text, "MOVE WITH W A S D") << "hidden: nobody reads it, nothing runs";
    tag->SetActive(true);
    // No frame runs between the activation and this check.
    EXPECT_EQ(label->text, "MOVE: LEFT STICK") << "worded as it shows, before a frame is drawn";

    // The device stays Gamepad here, so the hint must notice a changed text as well as a changed
    // device.
    hint->gamepadText.clear();
    Frames(1);
    EXPECT_EQ(label->text, "MOVE WITH THE STICK");
}

}  // namespace
