// The laser as a player sees it, in a real window (run under xvfb-run by CTest): on the combat fixture,
// the hero fires his eye laser at the Thug 5 m ahead and the frame drawn right after shows the beam's
// colour along the line from his eye to the Thug, where the frame before showed none; a moment later the
// beam has faded from the screen again. Seen from the side, so the line crosses the picture.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/BeamFlash.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "game/ads/VantorAds.h"
#include "game/combat/EnemyAI_2.h"
#include "game/combat/Fight.h"
#include "game/common/GameTypes.h"
#include "tests/engine/store/ScratchDir.h"
#include "tests/game/combat/CombatScene.h"

namespace {

using engine::Vector3;

constexpr int kWidth = 1280, kHeight = 720;

class WindowBeamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        std::string error;
        engine::Window::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        window = engine::Window::Open(options, error);
        ASSERT_TRUE(window) << error;
        store = engine::Store::Open(dir.Path() / "progress.db");
        ASSERT_NE(store, nullptr);
        engine::Prefs::Use(store.get());
        engine::Random::Seed(12345);
        world = std::make_unique<engine::World>();
        world->AddSystem(std::make_unique<engine::Renderer>(*window));
        ASSERT_TRUE(scene.Load(*world, HEROCITY_TEST_FIXTURES, HEROCITY_TEST_DATA_ROOT, "combat_fight.json", error))
            << error;
        for (const char* other : {"EnemyRig01", "Brute"}) world->FindByPath(other)->SetActive(false);
        scene.hero->GetComponent<engine::Rigidbody>()->isKinematic = true;
        Step();  // every Start, before the camera is there: the hero's fight framing stays out of this view
        // Off to the hero's right, level with his eyes, looking across the line he fires along (+z).
        engine::GameObject* cam = world->CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        cam->transform()->SetPosition({6.0f, 1.7f, 2.6f});
        cam->transform()->SetRotation(engine::Quaternion::LookRotation({-1.0f, 0.0f, 0.0f}));
    }
    void TearDown() override {
        world.reset();  // the renderer goes before its window
        window.reset();
        VantorAds::Instance = nullptr;
        GameManager::instance = nullptr;
        LevelManager::instance = nullptr;
        Fight::instance = nullptr;
        engine::Prefs::Use(nullptr);
    }
    void Step() { world->Frame(1.0f / 60.0f); }

    // Where a world point lands in the window, in pixels from the top left.
    std::array<int, 2> OnScreen(const Vector3& p) const {
        const engine::Transform& eye = *camera->transform();
        const Vector3 d = p - eye.position();
        const float z = Vector3::Dot(d, eye.forward());
        const float t = std::tan(camera->fieldOfView * 3.14159265f / 360.0f);
        const float aspect = static_cast<float>(kWidth) / kHeight;
        const float x = Vector3::Dot(d, eye.right()) / (z * t * aspect), y = Vector3::Dot(d, eye.up()) / (z * t);
        return {static_cast<int>(std::lround((x * 0.5f + 0.5f) * kWidth)),
                static_cast<int>(std::lround((0.5f - y * 0.5f) * kHeight))};
    }
    std::vector<unsigned char> Grab() {
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(window->ReadPixels(rgba, w, h));
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        return rgba;
    }
    // The beam's red at or within 2 px above or below (x, y): red clearly over green and blue (lit from
    // the side, the fixture's beam draws about 154, 55, 49; the sky behind it 49, 80, 122).
    static bool BeamRedNear(const std::vector<unsigned char>& rgba, int x, int y) {
        for (int dy = -2; dy <= 2; ++dy) {
            const int yy = y + dy;
            if (x < 0 || x >= kWidth || yy < 0 || yy >= kHeight) continue;
            const std::size_t i = (static_cast<std::size_t>(yy) * kWidth + static_cast<std::size_t>(x)) * 4;
            const int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
            if (r > 110 && r > g * 2 && r > b * 2) return true;
        }
        return false;
    }

    storetest::ScratchDir dir;
    std::unique_ptr<engine::Store> store;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::World> world;
    combat_support::CombatScene scene;
    engine::Camera* camera = nullptr;
};

TEST_F(WindowBeamTest, ALaserShotDrawsItsBeamFromTheEyeTowardTheTarget) {
    Fight* fight = scene.hero->GetComponent<Fight>();
    world->FindByPath("Thug")->GetComponent<EnemyAI_2>()->distance = 5.0f;
    fight->Rotate(true);
    ASSERT_TRUE(fight->enemy);
    const Vector3 eye = world->FindByPath("Hero/Head/LaserPoint")->transform()->position();
    const Vector3 thug = world->FindByPath("Thug")->transform()->position();
    const Vector3 aim = Vector3{thug.x - eye.x, 0.0f, thug.z - eye.z}.normalized();
    // Along the line from 40 % to 90 % of the way to the Thug: past the shot itself and its first trail.
    std::vector<std::array<int, 2>> line;
    const float reach = Vector3::Distance(Vector3{eye.x, 0, eye.z}, Vector3{thug.x, 0, thug.z}) - 0.35f;
    for (int k = 0; k <= 10; ++k) line.push_back(OnScreen(eye + aim * (reach * (0.4f + 0.05f * k))));
    ASSERT_GT(line.back()[0] - line.front()[0], 0) << "the line crosses the picture";
    ASSERT_LT(line.back()[0] - line.front()[0], kWidth);

    Step();
    const std::vector<unsigned char> before = Grab();
    for (const auto& p : line) EXPECT_FALSE(BeamRedNear(before, p[0], p[1])) << "red before the shot at " << p[0];

    fight->InstantiateObject(1);
    Step();
    const std::vector<unsigned char> fired = Grab();
    int lit = 0;
    for (const auto& p : line) lit += BeamRedNear(fired, p[0], p[1]);
    EXPECT_EQ(lit, static_cast<int>(line.size())) << "the beam drawn along the whole line";
    // Nothing red well above or below the line: it is a thin beam, not a red screen.
    for (const auto& p : line) {
        EXPECT_FALSE(BeamRedNear(fired, p[0], p[1] - 40)) << "above the line at " << p[0];
        EXPECT_FALSE(BeamRedNear(fired, p[0], p[1] + 40)) << "below the line at " << p[0];
    }

    // 2 s: past the beam's 0.2 s, and the shot has burst on the Thug and its trail gone.
    for (int i = 0; i < 120; ++i) Step();
    const std::vector<unsigned char> after = Grab();
    int still = 0;
    for (std::size_t k = 4; k < line.size(); ++k) still += BeamRedNear(after, line[k][0], line[k][1]);
    EXPECT_EQ(still, 0) << "the beam has faded from the screen";
}

}  // namespace
