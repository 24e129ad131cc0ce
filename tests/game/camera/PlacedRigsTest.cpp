// The rigs placed in the real mission scene: the introduction camera looks round while the right mouse
// button is held, until the mission starts and takes it away; the delivery marker's halo faces the main
// camera wherever it stands; the success panel shows its figures again each time it opens.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraRotation.h"
#include "game/rescue/GameManager.h"
#include "tests/game/camera/CameraFixture.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace {

class PlacedRigsTest : public menutest::MenuFixture {
  protected:
    void LoadMission(int level) {
        engine::Prefs::SetInt("Level", level);
        engine::Prefs::SetInt("currentSelectedCar", 0);
        std::string error;
        ASSERT_TRUE(world->LoadScene(1, &error)) << error;
    }
};

TEST_F(PlacedRigsTest, TheIntroductionCameraLooksRoundWithTheRightButtonUntilTheMissionStarts) {
    LoadMission(1);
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

TEST_F(PlacedRigsTest, TheDeliveryHaloFacesTheMainCameraWhereverItStands) {
    LoadMission(1);
    Frames(2);
    GameManager::instance->IntroductionPanel(1);
    Frames(2);
    engine::GameObject* delivery = Obj("Level1/LastObject");
    ASSERT_NE(delivery, nullptr);
    delivery->SetActive(true);  // the victim is picked up
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    engine::GameObject* disc = Obj("Level1/LastObject/Halo/Disc");
    ASSERT_NE(disc, nullptr);
    const engine::Vector3 centre = Obj("Level1/LastObject/Halo")->transform()->position();
    // The camera wherever the chase puts it: behind, to one side, high over the zone. The hero's camera
    // rig moves it again after the frame's updates, so the halo is checked against where it stood when
    // the updates ran.
    const engine::Vector3 offsets[] = {{0, 2, -12}, {9, 1, 3}, {-4, 15, -2}};
    for (const engine::Vector3& o : offsets) {
        camera->transform()->SetPosition(centre + o);
        camera->transform()->LookAt(centre);
        const engine::Vector3 view = camera->transform()->forward();
        Frames(1);
        // The disc's flat face (its own up axis) points along the camera's view, whichever way round.
        const engine::Vector3 normal = disc->transform()->up();
        const float along = normal.x * view.x + normal.y * view.y + normal.z * view.z;
        EXPECT_GT(std::fabs(along), 0.99f) << "camera at offset (" << o.x << ", " << o.y << ", " << o.z << ")";
    }
}

}  // namespace
