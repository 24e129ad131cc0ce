// Walking on the stick: directions relative to the main camera or a camera field, with and without a
// rigid body, walk and run speeds, turning to face the motion, and stopping when the stick is let go.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ControllerTestSupport.h"

using controllers_test::ControllerFixture;
using engine::GameObject;
using engine::Vector3;
using engine::WalkBehaviour;

namespace {

// Lets a held stick move a hero through simulated frames and compares its position, facing or
// speed with values worked out by hand. A test builds the scene with the fixture's helpers, adds
// the walk component, sets its fields, holds an axis and then runs frames. The parameterised suite
// covers camera directions, with one row per camera angle, stick axis and way of finding the
// camera. The single tests cover the missing camera, turning, the choice of speed, and how the
// walk shares a rigid body with gravity and pushes.
class WalkBehaviourTest : public ControllerFixture {};

struct CameraCase {
    std::string name;
    Vector3 cameraEuler;
    bool viaField;  // the camera is named by the field, not found by its tag
    bool body;
    float h, v;
    // World direction of unit length, since the test compares it by dot product with the
    // normalised motion.
    Vector3 expectedDirection;
};
// Lets gtest print a failing case by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const CameraCase& c) {
    return os << c.name;
}

class WalkRelativeToCamera : public WalkBehaviourTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(WalkRelativeToCamera, MovesAlongTheCameraAtWalkSpeed) {
    const CameraCase& c = GetParam();
    Ground();
    GameObject* camera = Camera(c.cameraEuler, !c.viaField);
    GameObject* hero = Hero({0, 0, 0}, c.body);
    auto* walk = hero->AddComponent<WalkBehaviour>();
    walk->walkSpeed = 4.0f;
    // In these cases the camera was created with false as its second argument, so the field is
    // what leads the walk to it.
    if (c.viaField) walk->cameraTransform = camera->transform();
    Frames(10);  // settle on the ground

    Vector3 start = Pos(hero);
    Hold("Horizontal", c.h);
    Hold("Vertical", c.v);
    Advance(1.0);
    Vector3 moved = Flat(Pos(hero) - start);

    // About 4 m in one second, give or take a frame and the body picking up speed.
    EXPECT_NEAR(moved.magnitude(), 4.0f, 0.25f);
    // A dot product above 0.999 allows an error of about 2.5 degrees.
    EXPECT_GT(Vector3::Dot(moved.normalized(), c.expectedDirection), 0.999f)
        << "moved " << moved.x << ", " << moved.z;
    EXPECT_NEAR(Pos(hero).y, start.y, 0.05f) << "walking stays on the ground";
}

// A yaw of 90 turns the camera's forward from +Z to +X and its right from +X to -Z, hence the
// first three rows. Looking down 60 degrees must not shorten the step or press the hero into the
// ground. Straight down, the camera's forward has no horizontal part at all, so the heading has to
// come from the yaw: -90 gives -X.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkRelativeToCamera,
    ::testing::Values(
        CameraCase{"ForwardWithCameraTurnedRight", {0, 90, 0}, false, false, 0, 1, {1, 0, 0}},
        CameraCase{"ForwardWithCameraTurnedRightBody", {0, 90, 0}, false, true, 0, 1, {1, 0, 0}},
        CameraCase{"RightWithCameraTurnedRight", {0, 90, 0}, false, true, 1, 0, {0, 0, -1}},
        CameraCase{"ForwardWithCameraLookingDown", {60, 180, 0}, false, true, 0, 1, {0, 0, -1}},
        CameraCase{"ForwardWithCameraStraightDown", {90, -90, 0}, false, false, 0, 1, {-1, 0, 0}},
        CameraCase{"ForwardWithCameraField", {0, -90, 0}, true, true, 0, 1, {-1, 0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(WalkBehaviourTest, NoCameraWalksOnWorldAxes) {
    GameObject* hero = Hero({0, 0, 0}, false);
    hero->AddComponent<WalkBehaviour>()->walkSpeed = 2.0f;
    Hold("Vertical", 1.0f);
    Advance(1.0);
    EXPECT_NEAR(Pos(hero).z, 2.0f, 0.05f);
    EXPECT_NEAR(Pos(hero).x, 0.0f, 1e-4f);
}

TEST_F(WalkBehaviourTest, TurnsToFaceItsMotionAtTurnSpeed) {
    Camera({0, 0, 0});
    GameObject* hero = Hero({0, 0, 0}, false);
    auto* walk = hero->AddComponent<WalkBehaviour>();
    walk->turnSpeed = 90.0f;
    Hold("Horizontal", 1.0f);  // to the right: the hero must swing from +Z to +X

    Frames(30);  // half a second: 45 degrees of the 90
    EXPECT_NEAR(Vector3::Angle(hero->transform()->forward(), {0, 0, 1}), 45.0f, 2.0f);
    // Another second would allow 90 degrees more, but only 45 are left: the turn has to end on +X
    // without swinging past it.
    Frames(60);
    EXPECT_NEAR(Vector3::Angle(hero->transform()->forward(), {1, 0, 0}), 0.0f, 0.5f);
    EXPECT_NEAR(hero->transform()->forward().y, 0.0f, 1e-4f) << "turns about the vertical only";
}

TEST_F(WalkBehaviourTest, StickStrengthPicksWalkOrRunSpeed) {
    struct Row {
        float stick;
        float expected;  // m/s
    };
    // Below the run threshold the speed is stick times walkSpeed: 0.5 * 3 = 1.5 and 0.89 * 3 =
    // 2.67. At 0.95 it is the full runSpeed of 7, not 0.95 * 7 = 6.65. At 0.02 the stick counts as
    // let go.
    for (Row row : {Row{0.5f, 1.5f}, Row{0.89f, 2.67f}, Row{0.95f, 7.0f}, Row{0.02f, 0.0f}}) {
        SCOPED_TRACE(row.stick);
        GameObject* hero = Hero({0, 0, 0}, false);
        auto* walk = hero->AddComponent<WalkBehaviour>();
        walk->walkSpeed = 3.0f;
        walk->runSpeed = 7.0f;
        Hold("Vertical", row.stick);
        Frames(1);
        EXPECT_NEAR(walk->velocity().magnitude(), row.expected, 0.01f);
        Hold("Vertical", 0.0f);
        world->Destroy(hero);
        // Runs the frame in which the destroyed hero goes, before the next row makes its own.
        Frames(1);
    }
}

TEST_F(WalkBehaviourTest, BodyKeepsFallingWhileWalkingAndStopsWhenLetGo) {
    Ground();
    GameObject* hero = Hero({0, 3, 0}, true);
    hero->AddComponent<WalkBehaviour>()->walkSpeed = 2.0f;
    auto* body = hero->GetComponent<engine::Rigidbody>();
    Hold("Vertical", 1.0f);

    Frames(6);
    EXPECT_LT(body->velocity.y, -0.5f) << "the walk leaves the fall to gravity";
    Advance(1.5);
    EXPECT_NEAR(Pos(hero).y, 0.0f, 0.05f) << "landed on the ground";
    // 1.6 seconds at 2 m/s is 3.2 m; the bound leaves room for picking up speed and landing.
    EXPECT_GT(Pos(hero).z, 2.5f);

    Hold("Vertical", 0.0f);
    // Gives the body a few frames to lose its speed before the resting place is noted.
    Frames(3);
    float stoppedAt = Pos(hero).z;
    Advance(1.0);
    EXPECT_NEAR(Pos(hero).z, stoppedAt, 0.02f) << "the hero stands once the stick is let go";
    EXPECT_NEAR(body->velocity.x, 0.0f, 0.01f);
    EXPECT_NEAR(body->velocity.z, 0.0f, 0.01f);
}

TEST_F(WalkBehaviourTest, StandingLeavesAPushAlone) {
    GameObject* hero = Hero({0, 0, 0}, true);
    // There is no ground here, so without this the hero would fall during the test.
    hero->GetComponent<engine::Rigidbody>()->useGravity = false;
    hero->AddComponent<WalkBehaviour>();
    Frames(2);
    hero->GetComponent<engine::Rigidbody>()->velocity = {0, 0, 3};  // a knock-back
    Advance(0.5);
    // 3 m/s for half a second is 1.5 m. A walk that wrote zero velocity while idle would leave the
    // hero near 0.
    EXPECT_GT(Pos(hero).z, 1.2f) << "a standing hero's walk must not cancel the push";
}

TEST_F(WalkBehaviourTest, DisabledWalkDoesNotMove) {
    GameObject* hero = Hero({0, 0, 0}, false);
    hero->AddComponent<WalkBehaviour>()->enabled = false;
    Hold("Vertical", 1.0f);
    Advance(0.5);
    EXPECT_EQ(Pos(hero), Vector3(0, 0, 0));
}

}  // namespace
