// The orbit camera: disabled until enabled, nothing without a target, keeping its distance to a moving
// target, orbiting, tilting and zooming within limits, and the movement kit wired from scene data.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ControllerTestSupport.h"
#include "engine/core/Mathf.h"
#include "engine/data/SceneLoader.h"

using controllers_test::ControllerFixture;
using engine::GameObject;
using engine::OrbitCamera;
using engine::Vector3;

namespace {

// Builds a camera at a known spot and a target ten metres along +Z, then drives the world by
// holding input axes and stepping frames, and reads the result back from transforms. The expected
// geometry is worked out from the target's own position, while focus() gives the smoothed point
// the camera really circles, so the two differ while the target moves. Limits and speeds are set
// before the component is enabled, and a first frame places the camera before anything is
// measured. The last suite takes camera, hero and settings from a scene file instead.
const std::filesystem::path kFixtures = HEROCITY_TEST_FIXTURES;

class OrbitCameraTest : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        camera = Camera({10, 0, 0});
        // About 9.5 m from the look point (0, 1.5, 10), not the 6 m set below, so a camera that
        // has been placed by the orbit cannot be mistaken for one left alone.
        camera->transform()->SetPosition({3, 2, 1});
        orbit = camera->AddComponent<OrbitCamera>();
        orbit->distance = 6.0f;
        orbit->height = 1.5f;
        target = world->CreateGameObject("Target");
        target->transform()->SetPosition({0, 0, 10});
    }
    // Uses the target's present position, so while the target runs this point is ahead of focus().
    Vector3 Look() const { return Pos(target) + Vector3{0, orbit->height, 0}; }
    float Gap() const { return Vector3::Distance(Pos(camera), Look()); }
    // The camera looks straight at the point above the target.
    void ExpectLooksAtTarget() const {
        // Both vectors have length 1, so the dot product is the cosine of the angle between them;
        // 0.9999 allows about 0.8 degrees.
        Vector3 toLook = (Look() - Pos(camera)).normalized();
        EXPECT_GT(Vector3::Dot(camera->transform()->forward(), toLook), 0.9999f);
    }

    GameObject* camera = nullptr;
    GameObject* target = nullptr;
    OrbitCamera* orbit = nullptr;
};

TEST_F(OrbitCameraTest, StaysPutUntilEnabled) {
    EXPECT_FALSE(orbit->enabled) << "starts disabled";
    orbit->target = target->transform();
    Hold("Mouse X", 1.0f);
    Frames(10);
    EXPECT_EQ(Pos(camera), Vector3(3, 2, 1));

    // Mouse X is still held, so the view may turn in this frame too; the gap and the aim have to
    // hold at any yaw.
    orbit->enabled = true;
    Frames(1);
    EXPECT_NEAR(Gap(), 6.0f, 1e-3f) << "the first frame snaps onto the target";
    ExpectLooksAtTarget();
}

TEST_F(OrbitCameraTest, WithoutATargetLeavesTheCameraAlone) {
    orbit->enabled = true;
    Hold("Mouse X", 1.0f);
    Hold("Mouse ScrollWheel", 1.0f);
    Frames(10);
    EXPECT_EQ(Pos(camera), Vector3(3, 2, 1));
    EXPECT_NEAR(orbit->distance, 6.0f, 1e-6f) << "no zoom either";

    orbit->target = target->transform();
    // The axes are let go before the target is set, so the next frame places the camera without
    // turning or zooming it.
    Hold("Mouse X", 0.0f);
    Hold("Mouse ScrollWheel", 0.0f);
    Frames(1);
    world->Destroy(target);
    Frames(1);
    // Read after the frame that follows Destroy, so only movement made without a target counts
    // against it.
    Vector3 left = Pos(camera);
    Hold("Mouse X", 1.0f);
    Frames(5);
    EXPECT_EQ(Pos(camera), left) << "a destroyed target stops the camera where it was";
}

TEST_F(OrbitCameraTest, KeepsItsDistanceToAMovingTarget) {
    orbit->target = target->transform();
    orbit->enabled = true;
    Frames(1);
    // The target runs along +X at 6 m/s for two seconds.
    for (int i = 0; i < 120; ++i) {
        target->transform()->Translate({0.1f, 0, 0}, engine::Space::World);
        Frames(1);
        // Measured to focus(), because the distance to the target itself changes while the
        // smoothing trails behind.
        EXPECT_NEAR(Vector3::Distance(Pos(camera), orbit->focus()), 6.0f, 1e-3f);
    }
    EXPECT_LT(Vector3::Distance(orbit->focus(), Look()), 1.0f) << "trails the target closely";
    EXPECT_GT(Vector3::Distance(orbit->focus(), Look()), 0.05f) << "smoothly, not rigidly";
    Advance(1.0);  // the target stopped: the look point catches up
    EXPECT_NEAR(Gap(), 6.0f, 0.01f);
    ExpectLooksAtTarget();

    // A jump of about 55 m from (12, 0, 10). No frame runs before the check, so Snap itself has to
    // move the camera.
    target->transform()->SetPosition({50, 0, 50});
    orbit->Snap();
    EXPECT_NEAR(Gap(), 6.0f, 1e-3f) << "Snap skips the smoothing";
}

TEST_F(OrbitCameraTest, OrbitsOnMouseXAroundTheTarget) {
    orbit->target = target->transform();
    orbit->xSpeed = 3.0f;
    orbit->enabled = true;
    Frames(1);
    float yaw = orbit->yaw();
    // The angle is compared through Flat because two pitched offsets a quarter turn apart are less
    // than 90 degrees apart in space.
    Vector3 before = Flat(Pos(camera) - Look());

    Hold("Mouse X", 1.0f);
    Frames(30);  // 3 degrees a frame: 90 degrees round
    Hold("Mouse X", 0.0f);
    Frames(1);
    // DeltaAngle takes the short way round, so a yaw that wraps, say from 300 to 30, still counts
    // as +90. The sign matters: positive Mouse X raises the yaw.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(yaw, orbit->yaw()), 90.0f, 1e-2f);
    Vector3 after = Flat(Pos(camera) - Look());
    EXPECT_NEAR(Vector3::Angle(before, after), 90.0f, 0.1f);
    EXPECT_NEAR(Gap(), 6.0f, 1e-3f);
    ExpectLooksAtTarget();
}

TEST_F(OrbitCameraTest, PitchAndZoomStayWithinTheirLimits) {
    orbit->target = target->transform();
    orbit->minPitch = -10.0f;
    orbit->maxPitch = 60.0f;
    orbit->minDistance = 2.0f;
    orbit->maxDistance = 12.0f;
    orbit->enabled = true;

    struct Row {
        const char* axis;
        float value;
        float pitch;     // expected after 60 frames
        float distance;  // m
    };
    // The rows run in order on one camera and each starts where the last ended. That is why both
    // wheel rows expect pitch -10, left by the second row, while the distance goes from 6 to 2 and
    // then to 12.
    for (Row row :
         {Row{"Mouse Y", -1.0f, 60.0f, 6.0f}, Row{"Mouse Y", 1.0f, -10.0f, 6.0f},
          Row{"Mouse ScrollWheel", 1.0f, -10.0f, 2.0f}, Row{"Mouse ScrollWheel", -1.0f, -10.0f, 12.0f}}) {
        SCOPED_TRACE(std::string(row.axis) + " " + std::to_string(row.value));
        Hold(row.axis, row.value);
        Frames(60);
        Hold(row.axis, 0.0f);
        // A further 60 frames with the axis released show that the value rests at its limit and
        // does not drift back.
        Frames(60);
        EXPECT_NEAR(orbit->pitch(), row.pitch, 1e-3f);
        EXPECT_NEAR(orbit->distance, row.distance, 1e-3f);
        EXPECT_NEAR(Gap(), row.distance, 1e-2f);
        EXPECT_NEAR(camera->transform()->eulerAngles().z, 0.0f, 1e-2f) << "never rolls";
    }
}

// The wheel only zooms, and by default not so close that the hero fills the view nor so far that he
// is a speck: 4 to 14 m, half a metre a notch (0.1 of "Mouse ScrollWheel").
TEST_F(OrbitCameraTest, DefaultZoomLimitsAndStep) {
    OrbitCamera fresh;
    EXPECT_FLOAT_EQ(fresh.minDistance, 4.0f);
    EXPECT_FLOAT_EQ(fresh.maxDistance, 14.0f);
    // Copied onto the fixture's camera so that the steps below run with the defaults just read.
    orbit->minDistance = fresh.minDistance;
    orbit->maxDistance = fresh.maxDistance;
    orbit->zoomSpeed = fresh.zoomSpeed;
    orbit->target = target->transform();
    orbit->enabled = true;
    struct Step {
        float wheel;  // this frame's "Mouse ScrollWheel"
        int frames;
        float distance;  // m after them
    };
    // From 6 m, one notch gives 5.5 and three more give 4.0, where ten more change nothing. Four
    // notches back then give 4.0 + 4 x 0.5 = 6.0, so turns made against the limit are not stored
    // up.
    for (Step step : {Step{0.1f, 1, 5.5f}, Step{0.1f, 3, 4.0f}, Step{0.1f, 10, 4.0f}, Step{-0.1f, 4, 6.0f},
                      Step{-1.0f, 30, 14.0f}}) {
        Hold("Mouse ScrollWheel", step.wheel);
        Frames(step.frames);
        EXPECT_NEAR(orbit->distance, step.distance, 1e-3f) << step.wheel << " for " << step.frames;
    }
    Hold("Mouse ScrollWheel", 0.0f);
}

TEST_F(OrbitCameraTest, EnablingCarriesOnFromTheCurrentView) {
    // Turned before enabling, because the orbit takes its starting pitch and yaw from the camera's
    // rotation.
    camera->transform()->SetEulerAngles({25, 135, 0});
    orbit->target = target->transform();
    orbit->enabled = true;
    Frames(1);
    EXPECT_NEAR(orbit->pitch(), 25.0f, 1e-2f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(135.0f, orbit->yaw()), 0.0f, 1e-2f);
}

class MovementKitSceneTest : public ControllerFixture {};

TEST_F(MovementKitSceneTest, SceneDataWiresHeroAndCamera) {
    engine::SceneLoader::Install(*world, kFixtures);
    std::string error;
    ASSERT_TRUE(world->LoadSceneFile(kFixtures / "controllers/hero.json", -1, &error)) << error;
    Frames(10);
    GameObject* camera = GameObject::Find("CameraObject");
    GameObject* hero = GameObject::Find("Hero");
    // Stops the test here if either object was not found, since both pointers are dereferenced
    // next.
    ASSERT_TRUE(camera && hero);
    auto* orbit = camera->GetComponent<OrbitCamera>();
    auto* fly = hero->GetComponent<engine::FlyBehaviour>();
    ASSERT_TRUE(orbit && fly);
    EXPECT_FALSE(orbit->enabled);
    EXPECT_EQ(orbit->target.get(), hero->transform());
    EXPECT_EQ(Pos(camera), Vector3(0, 4, -8)) << "disabled in the scene: not moved";
    EXPECT_EQ(fly->flyKey, engine::KeyCode::G);

    // Play starts: the game enables the camera, which looks along +X (its yaw in the scene).
    orbit->enabled = true;
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(Pos(camera), Pos(hero) + Vector3{0, 1.5f, 0}), 5.0f, 1e-3f);

    Hold("Vertical", 1.0f);
    Advance(1.0);
    EXPECT_NEAR(Pos(hero).x, 3.0f, 0.25f) << "walks along the camera's view";
    EXPECT_NEAR(Pos(hero).z, 0.0f, 0.05f);
    Hold("Vertical", 0.0f);
    // Standing for a second lets the smoothed look point catch up, so the gap can be held to 0.01
    // m.
    Advance(1.0);
    EXPECT_NEAR(Vector3::Distance(Pos(camera), Pos(hero) + Vector3{0, 1.5f, 0}), 5.0f, 0.01f)
        << "the camera followed";

    Input().PressKey(engine::KeyCode::G);
    Frames(1);
    EXPECT_TRUE(fly->flying);
}

}  // namespace
