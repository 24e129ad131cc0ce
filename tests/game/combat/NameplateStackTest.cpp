// A gang fighter's nameplate as the real "Gangster" template builds it, seen by a camera at 720p and at
// 1080p: near, it keeps its own size; farther, it grows so its smallest letters (the percentage) stay at
// least minTextPixels high at 720p; too far for that, it fades out rather than shrink unreadable.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWalk.h"
#include "game/combat/NameplateStack.h"
#include "game/common/GameTypes.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vector3;

class NameplateStackTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterGameTypes();
        engine::SceneLoader::Install(*world, HEROCITY_TEST_DATA_ROOT);
        engine::GameObject* cam = world->CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        stack = cam->AddComponent<NameplateStack>();
        std::string error;
        const engine::Template t =
            engine::Template::FromAsset(engine::AssetRegistry::Load("Template", "Gangster", error));
        ASSERT_TRUE(error.empty()) << error;
        fighter = engine::Instantiate(t, {0, 0, 5}, engine::Quaternion::Euler(0, 180, 0));
        ASSERT_NE(fighter, nullptr);
        plate = fighter->transform()->Find("HealthCanvas");
        ASSERT_NE(plate, nullptr);
        fighter->transform()->Find("HealthCanvas/Name")->gameObject()->GetComponent<engine::Text>()->text =
            "Crowbar";
    }
    void TearDown() override {
        engine::Canvas::screenSize = {1280.0f, 720.0f};
        WorldFixture::TearDown();
    }
    // The fighter `metres` ahead of the camera, one frame later.
    void StandAt(float metres) {
        fighter->transform()->SetPosition({0, 0, metres});
        Frames(1);
    }
    // The percentage's letters on screen, px, scaled to a 720-pixel-high window.
    float LettersAt720() const {
        engine::UiPlacement p;
        if (!engine::UiWalk::InWorld(*plate->gameObject(), *camera, p)) return 0.0f;
        const auto* box = plate->Find("Percentage")->gameObject()->GetComponent<engine::RectTransform>();
        return box->rect().height * p.scale * 720.0f / engine::Canvas::screenSize.y;
    }
    float Alpha() const {
        const auto* group = plate->gameObject()->GetComponent<engine::CanvasGroup>();
        return group ? group->alpha : 1.0f;
    }

    engine::Camera* camera = nullptr;
    NameplateStack* stack = nullptr;
    engine::GameObject* fighter = nullptr;
    engine::Transform* plate = nullptr;
};

TEST_F(NameplateStackTest, FarPlatesGrowToStayReadableThenFadeOut) {
    for (const engine::Vector2 window : {engine::Vector2{1280, 720}, engine::Vector2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(window.y)) + "p");
        engine::Canvas::screenSize = window;
        StandAt(3.0f);
        EXPECT_FLOAT_EQ(plate->localScale().y, 1.0f) << "near: its own size";
        EXPECT_GT(LettersAt720(), stack->minTextPixels);
        float lastScale = 1.0f;
        for (float d : {8.0f, 12.0f, 16.0f, 20.0f}) {
            StandAt(d);
            SCOPED_TRACE(std::to_string(d) + " m");
            EXPECT_GE(LettersAt720(), stack->minTextPixels - 0.01f) << "readable";
            EXPECT_GE(plate->localScale().y, lastScale) << "grows with the distance";
            EXPECT_GT(Alpha(), 0.3f) << "still shown";
            lastScale = plate->localScale().y;
        }
        EXPECT_GT(lastScale, 1.5f);
        StandAt(60.0f);
        EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "too far to read: gone";
        EXPECT_FLOAT_EQ(plate->localScale().y, stack->maxGrowth);
        StandAt(3.0f);
        EXPECT_FLOAT_EQ(plate->localScale().y, 1.0f) << "back to its own size when near again";
        EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    }
}

TEST(NameplateGrowth, ScaleAndAlphaByTheLettersSize) {
    NameplateStack stack;  // 16 px at least, 2.5 times at most, gone at 12 px grown
    struct Case {
        float letters, scale, alpha;
    };
    for (const Case& c : {Case{20, 1, 1}, Case{16, 1, 1}, Case{8, 2, 1}, Case{6.4f, 2.5f, 1},
                          Case{5.6f, 2.5f, 0.5f}, Case{4.8f, 2.5f, 0}, Case{2, 2.5f, 0}}) {
        const NameplateStack::Growth g = stack.GrowthFor(c.letters);
        EXPECT_NEAR(g.scale, c.scale, 1e-4f) << c.letters << " px";
        EXPECT_NEAR(g.alpha, c.alpha, 1e-4f) << c.letters << " px";
    }
}

}  // namespace
