// The showroom's drag on the real menu scene: a left-button (or finger) drag that starts on the backdrop
// turns the orbit camera round the hero on display through the touch-controls layer; one that starts on
// a button presses that button and turns nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiWalk.h"
#include "game/camera/CameraMove.h"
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

}  // namespace
