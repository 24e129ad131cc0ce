// World UI: widgets under a 3D object with no Canvas, placed at the screen projection of their root
// through the main camera (tests/window/data/scenes/worldbars.json). At 1280x720 with a 60-degree
// camera at (0, 2, -10) looking along +z, a root 10 m ahead is drawn at 360 / (tan 30 * 10) = 62.35
// pixels per metre.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiWalk.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::UiPlacement;
using engine::UiWalk;

class WorldBarTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::RegisterRenderTypes();
        MustLoad(uitest::kFixtures / ".." / "window" / "data" / "scenes" / "worldbars.json");
        world->Frame(1.0f / 60.0f);
    }
    struct Seen {
        std::string path;
        UiPlacement placement;
    };
    std::vector<Seen> Walk() {
        std::vector<Seen> seen;
        UiWalk::Run(*world, [&](engine::GameObject* go, const UiPlacement& p) {
            std::string path = go->name();
            for (auto* up = go->ParentObject(); up; up = up->ParentObject()) path = up->name() + "/" + path;
            seen.push_back({path, p});
        });
        return seen;
    }
};

const float kPerMetre10 = 360.0f / (std::tan(30.0f * 3.14159265f / 180.0f) * 10.0f);

TEST_F(WorldBarTest, BarsAreDrawnOverTheirFightersFarthestFirstAndNotBehindTheCamera) {
    const auto seen = Walk();
    std::vector<std::string> paths;
    for (const Seen& s : seen) paths.push_back(s.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"Far/HealthCanvas", "Far/HealthCanvas/BarBack",
                                               "Far/HealthCanvas/Bar", "Far/HealthCanvas/Name",
                                               "Near/HealthCanvas", "Near/HealthCanvas/BarBack",
                                               "Near/HealthCanvas/Bar", "Near/HealthCanvas/Name"}))
        << "Behind is behind the camera; Loose hangs from no 3D object";
    const UiPlacement& near = seen[4].placement;
    EXPECT_TRUE(near.inWorld());
    EXPECT_NEAR(near.scale, kPerMetre10, 1e-2f);
    EXPECT_NEAR(near.screenAt.x, 640.0f, 1e-3f);
    EXPECT_NEAR(near.screenAt.y, 360.0f - 0.25f * kPerMetre10, 1e-2f) << "the root is 0.25 m above the eye";
    // The far one, 40 m ahead and 8 m right: a quarter of the size.
    const UiPlacement& far = seen[0].placement;
    EXPECT_NEAR(far.scale, kPerMetre10 / 4.0f, 1e-2f);
    EXPECT_NEAR(far.screenAt.x, 640.0f + 8.0f * kPerMetre10 / 4.0f, 1e-2f);

    // The bar, 1.5 x 0.3 m centred on the root, on the screen.
    auto* bar = Get<engine::RectTransform>("Near/HealthCanvas/Bar");
    const engine::Rect r = near.ToScreen(bar->rect());
    EXPECT_NEAR(r.width, 1.5f * kPerMetre10, 1e-2f);
    EXPECT_NEAR(r.height, 0.3f * kPerMetre10, 1e-2f);
    EXPECT_NEAR(r.x + r.width * 0.5f, 640.0f, 1e-2f);
    EXPECT_NEAR(r.y + r.height * 0.5f, near.screenAt.y, 1e-2f);
}

TEST_F(WorldBarTest, TheBarsFollowTheCameraAndTakeNoTouches) {
    // Turned round, the camera sees only the fighter that was behind it.
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->transform()->SetPosition({0, 2, -20});
    camera->transform()->SetEulerAngles({0, 180, 0});
    auto seen = Walk();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().path, "Behind/HealthCanvas");
    for (const Seen& s : seen) EXPECT_EQ(s.path.rfind("Behind/", 0), 0u) << s.path;

    // A press on a drawn bar goes through it.
    camera->transform()->SetPosition({0, 2, -10});
    camera->transform()->SetEulerAngles({0, 0, 0});
    EXPECT_EQ(engine::UiPointer::Raycast({640, 344}), nullptr);

    // No main camera: no world UI.
    camera->enabled = false;
    EXPECT_TRUE(Walk().empty());
}

}  // namespace
