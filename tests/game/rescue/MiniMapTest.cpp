// The minimap: the map camera over the hero, the picture painted in the screen's upper-left corner
// (recorded headless), and a marker that leads the hero on 5 m a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/GUI.h"
#include "game/common/GameTypes.h"
#include "game/rescue/GUIManager.h"
#include "game/rescue/GameManager.h"
#include "game/rescue/ManiMapObject.h"
#include "game/rescue/miniCameraScript.h"
#include "support/WorldFixture.h"
#include "tests/engine/store/ScratchDir.h"

namespace {

using engine::GameObject;
using engine::Vector3;

const std::filesystem::path kData = HEROCITY_TEST_DATA_ROOT;

// Turns its object by `turn` degrees of heading in every Update: the hero turning during the frame.
class HeadingTurner : public engine::Component {
  public:
    // Degrees added once per frame, not per second. The value stays set, so each further frame
    // adds it again.
    float turn = 0.0f;
    void Update() override { transform()->Rotate({0, turn, 0}, engine::Space::World); }
};

// SetUp leaves a tagged hero that the code under test can reach through GameManager::instance and
// its player. The tests then place objects, run frames and read the transforms or the recorded GUI
// commands. TearDown also fails a test whose expectations held but which logged an error on the
// way.
class MiniMapTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterGameTypes();
        engine::SceneLoader::Install(*world, kData);
        // The mission manager only as the holder of `player`: on an inactive object it never runs.
        GameObject* holder = world->CreateGameObject("GameManager");
        // Switched off before the component is added, because adding one to an active object wakes
        // it at once. The instance therefore has to be set by hand below.
        holder->SetActive(false);
        auto* manager = holder->AddComponent<GameManager>();
        GameManager::instance = engine::Ref<GameManager>(manager);
        hero = world->CreateGameObject("Hero");
        hero->SetTag("Player");
        manager->player = engine::Ref<GameObject>(hero);
        // The screen size is static and outlives the test, so it is saved here and put back in
        // TearDown. Otherwise the 1280x720 of one test would leak into the next.
        savedWidth = engine::Screen::width;
        savedHeight = engine::Screen::height;
    }
    void TearDown() override {
        for (const engine::LogLine& line : storetest::ErrorsSince(logMark)) ADD_FAILURE() << line.text;
        engine::Screen::width = savedWidth;
        engine::Screen::height = savedHeight;
        WorldFixture::TearDown();
    }

    GameObject* hero = nullptr;
    int savedWidth = 0, savedHeight = 0;
};

}  // namespace

TEST_F(MiniMapTest, TheMapCameraTakesTheHerosHeadingInTheSameFrameAndKeepsItsHeightAndTilt) {
    // Straight down is the hard case: at 90 degrees of tilt, heading and roll turn about the same
    // axis, so a careless rotation could read back as roll. 60 degrees shows that the tilt is kept
    // and not forced to 90.
    for (float tilt : {90.0f, 60.0f}) {
        SCOPED_TRACE("tilt " + std::to_string(tilt));
        GameObject* cam = world->CreateGameObject("MiniMapCamera");
        cam->transform()->SetPosition({0, 150, -10});
        cam->transform()->SetEulerAngles({tilt, 0, 0});
        auto* follow = cam->AddComponent<miniCameraScript>();
        hero->transform()->SetPosition({12, 0.5f, 30});
        hero->transform()->SetEulerAngles({0, 0, 0});
        // With turn still 0, the first frame only lets the camera pick its target and move over
        // the hero.
        auto* turner = hero->AddComponent<HeadingTurner>();
        Frames(1);
        EXPECT_EQ(follow->MiniMapTarget.get(), hero->transform()) << "the hero, taken on start";
        // x and z come from the hero and y from the camera: hero (12, 0.5, 30) and camera height
        // 150 give (12, 150, 30).
        EXPECT_NEAR(Vector3::Distance(cam->transform()->position(), {12, 150, 30}), 0.0f, 1e-4f);

        turner->turn = 90.0f;
        hero->transform()->SetPosition({-40, 3, 55});
        Frames(1);  // the hero turns in Update; the camera follows after the updates
        const Vector3 euler = cam->transform()->eulerAngles();
        EXPECT_NEAR(euler.y, 90.0f, 1e-2f);
        EXPECT_NEAR(euler.x, tilt, 1e-2f);
        // A roll of 360 means the same as 0: (360 + 360) mod 360 = 0.
        EXPECT_NEAR(std::fmod(euler.z + 360.0f, 360.0f), 0.0f, 1e-2f);
        EXPECT_NEAR(Vector3::Distance(cam->transform()->position(), {-40, 150, 55}), 0.0f, 1e-4f)
            << "over the hero, at its own height";
        Frames(1);
        // The turner still adds 90 a frame, so the heading is now 90 + 90 = 180.
        EXPECT_NEAR(cam->transform()->eulerAngles().y, 180.0f, 1e-2f);
        EXPECT_NEAR(cam->transform()->position().y, 150.0f, 1e-4f);
        engine::Destroy(cam);
        // The hero is shared by both rounds. A turner left on it would go on adding 90 degrees a
        // frame in the next one.
        engine::Destroy(turner);
        Frames(1);
    }
}

TEST_F(MiniMapTest, TheMapIsPaintedInTheUpperLeftCornerOnlyInTheRepaintPass) {
    engine::Screen::width = 800;
    engine::Screen::height = 480;
    GameObject* go = world->CreateGameObject("MiniMapCamera");
    auto* painter = go->AddComponent<GUIManager>();
    std::string error;
    // The scene's own values: the texture the map camera draws into and its material.
    const engine::TypeInfo* type = painter->type();
    // The fields are set by name through the type information, with a string standing for the
    // asset. A failed set returns false and puts the reason in error.
    ASSERT_TRUE(type->FindField("MiniMapTexture")->set(painter, engine::Value(std::string("MiniMap")), error))
        << error;
    ASSERT_TRUE(
        type->FindField("MiniMapMaterial")->set(painter, engine::Value(std::string("MiniMapMask")), error))
        << error;
    EXPECT_FLOAT_EQ(type->FindField("offset")->get(painter).asFloat(), 10.0f) << "set on wake";
    Frames(1);
    const auto& commands = engine::GUI::Commands();
    ASSERT_EQ(commands.size(), 1u);
    // The expected rectangle is a share of the screen: 0.03 * 800 = 24 and 0.18 * 800 = 144
    // across, 0.05 * 480 = 24 and 0.28 * 480 = 134.4 down.
    EXPECT_FLOAT_EQ(commands[0].screenRect.x, 24.0f);
    EXPECT_FLOAT_EQ(commands[0].screenRect.y, 24.0f);
    EXPECT_FLOAT_EQ(commands[0].screenRect.width, 144.0f);
    EXPECT_FLOAT_EQ(commands[0].screenRect.height, 134.4f);
    EXPECT_EQ(commands[0].texture.name(), "MiniMap");
    EXPECT_EQ(commands[0].material.name(), "MiniMapMask");
    EXPECT_EQ(commands[0].source, "GUIManager");

    {
        // The scope makes Layout the current event for this direct call only. The one command
        // counted afterwards is still the one from the frame's repaint.
        engine::GUI::EventScope layout(engine::GUIEventType::Layout);
        painter->OnGUI();
    }
    EXPECT_EQ(engine::GUI::Commands().size(), 1u) << "the layout pass paints nothing";

    // At 800x480 both margins are 24, so a mix-up of width and height would not show. Here they
    // differ: 0.03 * 1280 = 38.4 and 0.05 * 720 = 36.
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    Frames(1);
    ASSERT_EQ(engine::GUI::Commands().size(), 1u);
    const engine::Rect wide = engine::GUI::Commands()[0].screenRect;
    EXPECT_FLOAT_EQ(wide.x, 38.4f);
    EXPECT_FLOAT_EQ(wide.y, 36.0f);
    EXPECT_FLOAT_EQ(wide.width, 230.4f);
    EXPECT_FLOAT_EQ(wide.height, 201.6f);
}

TEST_F(MiniMapTest, AMarkerHoversAbout190MetresOutOnTheWayToAFarDestination) {
    GameObject* destination = world->CreateGameObject("PickUp");
    destination->transform()->SetPosition({0, 0, 400});
    GameObject* marker = world->CreateGameObject("MiniMapMarker");
    marker->transform()->SetPosition({0, 0, 300});
    auto* m = marker->AddComponent<ManiMapObject>();
    m->DestinationObject = engine::Ref<engine::Transform>(destination->transform());

    // The height along z after each frame, with the hero left at the origin, so z is also the
    // marker's distance from him.
    std::vector<float> z;
    for (int frame = 0; frame < 26; ++frame) {
        Frames(1, frame % 2 ? 1.0f / 30.0f : 1.0f / 60.0f);  // the step does not depend on frame time
        z.push_back(marker->transform()->position().z);
    }
    // Beyond 190 m the marker steps 5 m towards the hero: 300 becomes 295 in frame 0 and 295 - 5 *
    // 21 = 190 in frame 21.
    for (int k = 0; k < 22; ++k) EXPECT_FLOAT_EQ(z[k], 295.0f - 5.0f * k) << "frame " << k;
    // At 190 m it is no longer pulled back: it steps on towards the destination, then back again.
    EXPECT_FLOAT_EQ(z[22], 195.0f);
    EXPECT_FLOAT_EQ(z[23], 190.0f);
    EXPECT_FLOAT_EQ(z[24], 195.0f);

    // The hero within 190 m of the destination: the marker goes there and stays.
    hero->transform()->SetPosition({0, 0, 250});
    // From about 190 to 400 is 210 m, or 42 steps of 5 m. The remaining frames show that it stays
    // there without overshooting.
    Frames(60);
    EXPECT_EQ(marker->transform()->position(), Vector3(0, 0, 400));
}

TEST_F(MiniMapTest, TheMarkerTurnsAtOnceOnTheLevelTowardsTheHeroOrTheDestination) {
    GameObject* destination = world->CreateGameObject("PickUp");
    // The marker stands at the origin, so this is 10 m along +X but 50 m down. A turn that counted
    // height would point steeply downwards.
    destination->transform()->SetPosition({10, -50, 0});
    GameObject* marker = world->CreateGameObject("MiniMapMarker");
    marker->SetActive(false);  // not moving: only the turns are looked at
    auto* m = marker->AddComponent<ManiMapObject>();
    m->DestinationObject = engine::Ref<engine::Transform>(destination->transform());
    hero->transform()->SetPosition({0, 30, -7});

    std::string error;
    engine::Value result;
    // Called by its reflected name, which also checks that the method is registered under it.
    ASSERT_TRUE(m->type()->FindMethod("RotateTowardDestinationObject")->invoke(m, nullptr, &result, error))
        << error;
    EXPECT_NEAR(Vector3::Distance(marker->transform()->forward(), {1, 0, 0}), 0.0f, 1e-4f)
        << "level, not down";
    ASSERT_TRUE(m->type()->FindMethod("RotateTowardPlayer")->invoke(m, nullptr, &result, error)) << error;
    EXPECT_NEAR(Vector3::Distance(marker->transform()->forward(), {0, 0, -1}), 0.0f, 1e-4f);

    hero->transform()->SetPosition({0, 80, 0});  // straight above: nothing to turn to
    // With no level direction left, the marker keeps the heading of the previous turn, -Z.
    m->RotateTowardPlayer();
    EXPECT_NEAR(Vector3::Distance(marker->transform()->forward(), {0, 0, -1}), 0.0f, 1e-4f);
}
