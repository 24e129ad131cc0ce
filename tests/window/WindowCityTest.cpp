// The city as a player sees it, from the pictures tests/scenarios/window_city.scn takes in a window: a
// sky that deepens from the horizon up (not one flat colour) and a building face with rows of windows.
// Then the static batch at work in a live window: the shapes merged under it cost a draw call a ground
// square in view, a moving one still its own, and all of them their own again once the batch is off.
#include <gtest/gtest.h>
#include <algorithm>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShotPicture.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Window.h"

namespace {

namespace fs = std::filesystem;

using Picture = ShotPicture;

Picture Load(const std::string& file) {
    return LoadShot(ShotPath("city", file));
}

int Brightness(std::array<int, 3> c) {
    return c[0] + c[1] + c[2];
}

// sky.png: from the avenue, looking 35 degrees up the open sky over the Docks; the middle column from
// under the timer down to the rooftops is sky.
TEST(WindowCityShotTest, TheSkyDeepensFromTheHorizonUp) {
    const Picture p = Load("sky.png");
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    const std::array<int, 5> rows = {90, 180, 270, 360, 450};  // top to bottom
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto c = p.At(640, rows[k]);
        EXPECT_GT(c[2], c[0]) << "row " << rows[k] << ": sky blue";
        if (k == 0) continue;
        const auto above = p.At(640, rows[k - 1]);
        EXPECT_GT(Brightness(c), Brightness(above)) << "row " << rows[k] << " is no paler than the row above";
    }
    EXPECT_GT(Brightness(p.At(640, rows.back())) - Brightness(p.At(640, rows.front())), 45)
        << "a flat sky, not a gradient";
}

// facade.png: 7 m from the first block east of avenue 1, looking straight at its west face. Across the
// second floor's window row the glass (dark, bluer than the wall) and the wall between the windows take
// turns, window after window.
TEST(WindowCityShotTest, ABuildingShowsRowsOfWindows) {
    const Picture p = Load("facade.png");
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    auto glass = [](std::array<int, 3> c) { return c[2] > c[0] + 8 && Brightness(c) < 300; };
    int windows = 0;
    bool inGlass = false;
    for (int x = 300; x < 1100; ++x) {
        const bool g = glass(p.At(x, 210));
        if (g && !inGlass) ++windows;
        inGlass = g;
    }
    EXPECT_GE(windows, 3) << "the window row across the face";
    EXPECT_LE(windows, 10) << "stripes, not windows";
}

class WindowBatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::RegisterEngineTypes();
        std::string error;
        engine::Window::Options options;
        options.vsync = false;
        window = engine::Window::Open(options, error);
        ASSERT_TRUE(window) << error;
        world = std::make_unique<engine::World>();
        auto renderer = std::make_unique<engine::Renderer>(*window);
        this->renderer = renderer.get();
        world->AddSystem(std::move(renderer));
        engine::GameObject* eye = world->CreateGameObject("Eye");
        eye->AddComponent<engine::Camera>();
        eye->transform()->SetPosition({0, 20, -60});
        eye->transform()->SetRotation(engine::Quaternion::Euler(15, 0, 0));
    }
    void TearDown() override {
        world.reset();  // the renderer goes before its window
        window.reset();
    }
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::World> world;
    engine::Renderer* renderer = nullptr;
};

TEST_F(WindowBatchTest, MergedShapesCostOneDrawCallAndAMovingOneItsOwn) {
    // A street of 20 x 10 posts under one batch, and a cart that moves.
    engine::GameObject* street = world->CreateGameObject("Street");
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* post = world->CreateGameObject("Post", street->transform());
        post->transform()->SetPosition(
            {static_cast<float>(i % 20) * 3 - 30, 1, static_cast<float>(i / 20) * 3});
        post->AddComponent<engine::MeshRenderer>()->color = {0.8f, 0.3f, 0.2f, 1};
    }
    engine::GameObject* cart = world->CreateGameObject("Cart", street->transform());
    cart->AddComponent<engine::Rigidbody>()->isKinematic = true;
    cart->AddComponent<engine::MeshRenderer>();
    engine::StaticBatch* batch = street->AddComponent<engine::StaticBatch>();

    world->Frame(1.0f / 60.0f);
    EXPECT_EQ(batch->mergedCount(), 200);
    // The posts are props: cut by the batch's 24 m squares (x from -30 to 27 spans four, z from 0 to
    // 27 two), each square's mesh drawn when it lies within the props' distance of the eye.
    const engine::Vector3 eyeAt = world->FindByPath("Eye")->transform()->position();
    int near = 0;
    for (const engine::BatchMesh& m : batch->meshes()) {
        ASSERT_TRUE(m.props);
        const engine::Vector3 nearest{std::clamp(eyeAt.x, m.min.x, m.max.x),
                                      std::clamp(eyeAt.y, m.min.y, m.max.y),
                                      std::clamp(eyeAt.z, m.min.z, m.max.z)};
        near += engine::Vector3::Distance(nearest, eyeAt) <= m.drawDistance ? 1 : 0;
    }
    EXPECT_EQ(batch->meshes().size(), 8u);
    EXPECT_GT(near, 0);
    EXPECT_LT(near, 8) << "the farthest squares lie beyond the props' distance";
    EXPECT_EQ(renderer->meshesDrawn(), near + 1) << "the posts' near meshes and the cart";

    cart->transform()->SetPosition({5, 1, 40});  // it moves, and is drawn where it is: not baked in
    world->Frame(1.0f / 60.0f);
    EXPECT_EQ(renderer->meshesDrawn(), near + 1);
    EXPECT_FALSE(cart->GetComponent<engine::MeshRenderer>()->batched());

    // Turned away from the posts, the camera skips their squares; a shape on its own is drawn only when
    // the ball round it reaches into the view (a big one just outside still shows its near edge).
    world->FindByPath("Eye")->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
    struct Case {
        const char* where;
        engine::Vector3 position;
        float scale;
        int drawn;
    };
    const Case cases[] = {{"behind the camera", {5, 1, 40}, 1, 0},
                          {"in front", {0, 15, -100}, 1, 1},
                          {"beside the view, its middle outside", {-120, 15, -100}, 80, 1},
                          {"beside the view, wholly outside", {-120, 15, -100}, 1, 0}};
    for (const Case& c : cases) {
        cart->transform()->SetPosition(c.position);
        cart->transform()->SetLocalScale({c.scale, c.scale, c.scale});
        world->Frame(1.0f / 60.0f);
        EXPECT_EQ(renderer->meshesDrawn(), c.drawn) << "the cart " << c.where;
    }
    cart->transform()->SetLocalScale({1, 1, 1});
    cart->transform()->SetPosition({5, 1, 40});
    world->FindByPath("Eye")->transform()->SetRotation(engine::Quaternion::Euler(15, 0, 0));
    EXPECT_FALSE(cart->GetComponent<engine::MeshRenderer>()->batched());

    batch->enabled = false;
    world->Frame(1.0f / 60.0f);
    EXPECT_EQ(renderer->meshesDrawn(), 201) << "every shape on its own again";
}

}  // namespace
