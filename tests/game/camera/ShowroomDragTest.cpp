// The showroom's drag on the real menu scene: a left-button (or finger) drag that starts on the backdrop
// turns the orbit camera round the hero on display through the touch-controls layer; one that starts on
// a button presses that button and turns nothing. On the mission scene, the introduction camera looks
// round while the right mouse button is held, until the mission starts and takes it away.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiWalk.h"
#include "game/camera/CameraMove.h"
#include "game/camera/CameraRotation.h"
#include "game/rescue/GameManager.h"
#include "tests/game/camera/CameraFixture.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace {

using engine::TouchControls;
using engine::Vector2;

class ShowroomDragTest : public menutest::MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine::Canvas::screenSize = {1280.0f, 720.0f};
    }
    void OpenShowroom() {
        StartMenu();
        ui->Main_Menu(0);
        Frames(1);
        orbit = engine::FindObjectOfType<CameraMove>();
        ASSERT_NE(orbit, nullptr);
    }
    float Yaw() { return static_cast<float>(orbit->type()->FindField("m_orbitX")->get(orbit).asFloat()); }
    // The middle of a widget on the screen, pixels from the top-left.
    Vector2 Centre(const std::string& path) {
        engine::GameObject* go = Obj(path);
        const auto* canvas = go->GetComponentInParent<engine::Canvas>();
        const engine::Rect r = engine::UiWalk::OnCanvas(*canvas).ToScreen(go->GetComponent<engine::RectTransform>()->rect());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    engine::UiPointer& pointer() { return world->EnsureSystem<engine::UiPointer>(); }
    // Presses at `from`, moves `steps` times by `dx` pixels a frame, lets go; returns whether it clicked.
    bool Drag(Vector2 from, float dx, int steps, engine::UiPointer::PointerId id = engine::UiPointer::kMouse) {
        pointer().PointerDown(from, id);
        Frames(1);
        Vector2 at = from;
        for (int i = 0; i < steps; ++i) {
            at.x += dx;
            pointer().PointerMove(at, id);
            Frames(1);
            seen.push_back(TouchControls::GetAxis("Mouse X"));
        }
        return pointer().PointerUp(at, id);
    }

    CameraMove* orbit = nullptr;
    std::vector<float> seen;  // "Mouse X" in each frame of the drag
};

TEST_F(ShowroomDragTest, ALeftDragOnTheBackdropTurnsTheHeroAndOneOnAButtonPressesIt) {
    OpenShowroom();
    const Vector2 hero{640.0f, 360.0f};  // the hero stands in the middle, over the bare backdrop
    struct Case {
        const char* what;
        std::string startOn;  // a button's path, or empty for the hero's spot
        engine::UiPointer::PointerId id;
        float turn;  // degrees of yaw
        bool clicks;
    };
    const Case cases[] = {
        // 120 px: 12 units of "Mouse X", 5 degrees each.
        {"the mouse on the hero", "", engine::UiPointer::kMouse, 60.0f, false},
        {"a finger on the hero", "", 3, 60.0f, false},
        {"the mouse on the next-hero arrow", "Canvas/Showroom/Next", engine::UiPointer::kMouse, 0.0f, true},
        {"a finger on the back button", "Canvas/Showroom/Back", 3, 0.0f, false},
    };
    for (const Case& c : cases) {
        if (!Active("Canvas/Showroom")) {
            ui->Main_Menu(0);
            Frames(1);
        }
        const Vector2 from = c.startOn.empty() ? hero : Centre(c.startOn);
        const float before = Yaw();
        seen.clear();
        // A button press that moves off the button is no click; one that ends on it is.
        const bool clicked = Drag(from, c.clicks ? 2.0f : 10.0f, 12, c.id);
        Frames(3);
        EXPECT_NEAR(Yaw() - before, c.turn, 0.5f) << c.what;
        EXPECT_EQ(clicked, c.clicks) << c.what;
        if (c.turn > 0.0f) {
            EXPECT_FLOAT_EQ(seen.front(), 1.0f) << c.what << ": 10 px in a frame is 1 unit";
        }
        EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f) << c.what << ": let go, the view stops";
    }
}

TEST_F(ShowroomDragTest, TheViewStopsWhenTheShowroomClosesUnderTheDrag) {
    OpenShowroom();
    pointer().PointerDown({640.0f, 360.0f});
    pointer().PointerMove({700.0f, 360.0f});
    ui->Main_Menu(5);  // back to the main menu, the finger still down
    Frames(1);
    EXPECT_FALSE(Active("Canvas/Showroom"));
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(Obj("Canvas/Showroom")->GetComponent<engine::DragArea>()->held());
}

using IntroFreeLookTest = menutest::MenuFixture;

TEST_F(IntroFreeLookTest, TheIntroductionCameraLooksRoundWithTheRightButtonUntilTheMissionStarts) {
    engine::Prefs::SetInt("Level", 1);
    engine::Prefs::SetInt("currentSelectedCar", 0);
    std::string error;
    ASSERT_TRUE(world->LoadScene(1, &error)) << error;
    auto owned = std::make_unique<camera_support::MouseFeed>();
    camera_support::MouseFeed* mouse = owned.get();
    world->AddSystem(std::move(owned));
    Frames(2);
    auto* look = engine::FindObjectOfType<CameraRotation>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->gameObject()->name(), "IntroCamera");
    ASSERT_TRUE(look->gameObject()->ParentObject()->activeInHierarchy()) << "the level 1 group's own camera";
    const engine::Vector3 start = look->transform()->localEulerAngles();

    struct Step {
        const char* what;
        bool rightButton;
        float x, y;     // "Mouse X" / "Mouse Y" of the engine's mouse per frame
        float yaw, pitch;  // degrees turned over 30 frames: 100 per second per unit
    };
    const Step steps[] = {
        {"the mouse moving alone looks nowhere", false, 1.0f, 1.0f, 0.0f, 0.0f},
        {"right button held: the view turns right", true, 1.0f, 0.0f, 50.0f, 0.0f},
        {"and looks up", true, 0.0f, 0.6f, 0.0f, -30.0f},
    };
    // Degrees from b to a, the short way round.
    auto apart = [](float a, float b) { return std::fmod(a - b + 540.0f, 360.0f) - 180.0f; };
    engine::Vector3 expected = start;
    for (const Step& s : steps) {
        world->EnsureSystem<engine::Input>().SetMouseButton(1, s.rightButton);
        mouse->x = s.x;
        mouse->y = s.y;
        Frames(30);
        expected.y += s.yaw;
        expected.x += s.pitch;
        const engine::Vector3 now = look->transform()->localEulerAngles();
        EXPECT_NEAR(apart(now.y, expected.y), 0.0f, 0.5f) << s.what;
        EXPECT_NEAR(apart(now.x, expected.x), 0.0f, 0.5f) << s.what;
    }
    world->EnsureSystem<engine::Input>().SetMouseButton(1, false);
    ASSERT_TRUE(GameManager::instance);
    GameManager::instance->IntroductionPanel(1);
    Frames(1);
    EXPECT_EQ(engine::FindObjectOfType<CameraRotation>(), nullptr) << "the mission started: its camera is gone";
}

}  // namespace
