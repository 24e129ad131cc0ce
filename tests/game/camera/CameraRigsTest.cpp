// The camera rigs on a small scene: the orbit camera's clamps under drag and scroll and its start from
// where the camera stands, the showcase camera's two points and its pick, the follow camera's offset, and
// the right-button free look on the engine's own mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/platform/Application.h"
#include "game/camera/CameraMove.h"
#include "game/camera/CameraRotation.h"
#include "game/camera/cameraRoationScript.h"
#include "game/camera/cameraScript.h"
#include "tests/game/camera/CameraFixture.h"

using camera_support::CameraFixture;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Drives the orbit camera in the rig scene through real frames. The base SetUp must run before
// LoadRigs because the scene is loaded into the world it starts. camera, hero and move are plain
// pointers to things in that world, looked up again for each test.
class CameraMoveTest : public CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        LoadRigs();
        camera = Obj("OrbitCamera");
        hero = Obj("Hero");
        move = camera->GetComponent<CameraMove>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use move
        // without checking it for null.
        ASSERT_NE(move, nullptr);
    }
    // Pitch and yaw are read from the component's own accumulators by field name rather than from
    // the transform, whose Euler angles wrap: -20 can read back as 340.
    float Pitch() { return static_cast<float>(Get(move, "m_orbitY").asFloat()); }
    float Yaw() { return static_cast<float>(Get(move, "m_orbitX").asFloat()); }
    // The camera sits `distance` behind the target along its own forward, looking along it.
    void ExpectOnOrbit(float distance) {
        // Built from the camera's actual rotation, so one comparison covers both place and aim. A
        // camera at the right distance but looking elsewhere would miss this point.
        const Vector3 expected =
            Pos(hero) + camera->transform()->rotation() * Vector3{0.0f, 0.0f, -distance};
        EXPECT_NEAR(Vector3::Distance(Pos(camera), expected), 0.0f, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(Pos(camera), Pos(hero)), distance, 1e-3f);
    }

    GameObject* camera = nullptr;
    GameObject* hero = nullptr;
    CameraMove* move = nullptr;
};

TEST_F(CameraMoveTest, DefaultsAreSetAtConstruction) {
    // Constructed on its own, outside any scene, so these numbers come from construction and not
    // from values stored in the rig scene.
    CameraMove fresh;
    const OrbitSettings& s = fresh.orbitSettings;
    EXPECT_EQ(s.distance, 10.0f);
    EXPECT_EQ(s.horizontalSpeed, 5.0f);
    EXPECT_EQ(s.verticalSpeed, 2.5f);
    EXPECT_EQ(s.distanceSpeed, 10.0f);
    EXPECT_EQ(s.minVerticalAngle, -20.0f);
    EXPECT_EQ(s.maxVerticalAngle, 80.0f);
    EXPECT_EQ(s.minDistance, 5.0f);
    EXPECT_EQ(s.maxDistance, 50.0f);
    EXPECT_EQ(s.orbitDamping, 4.0f);
    EXPECT_EQ(s.distanceDamping, 4.0f);
}

TEST_F(CameraMoveTest, ScrollAndDragStayWithinTheLimits) {
    struct Case {
        const char* what;
        const char* axis;
        // Forty frames are enough for each limit to be reached. Drag moves pitch by 2.5 degrees a
        // frame, so 80 takes 32 frames and -20 takes 8. Scrolling by -1 adds 10 a frame, so 50
        // takes four. The small scroll takes off 0.01 * 10 * 40 = 4, which leaves 6.
        float value;  // held for 40 frames
        float distance;
        float pitch;
    };
    const Case cases[] = {
        {"scroll in past the nearest distance", "Mouse ScrollWheel", 1.0f, 5.0f, 0.0f},
        {"scroll out past the farthest", "Mouse ScrollWheel", -1.0f, 50.0f, 0.0f},
        {"drag down past the highest pitch", "Mouse Y", -1.0f, 10.0f, 80.0f},
        {"drag up past the lowest pitch", "Mouse Y", 1.0f, 10.0f, -20.0f},
        {"a small scroll stays inside", "Mouse ScrollWheel", 0.01f, 6.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Zooming writes into the settings record and dragging into m_orbitY, so both are put back
        // before each case; otherwise a case would start from the limit the previous one ended on.
        move->orbitSettings.distance = 10.0f;
        Set(move, "m_orbitY", engine::Value(0.0f));
        Hold(c.axis, c.value);
        Frames(40);
        // An axis keeps its held value until it is set again. Without this release the next case
        // would scroll and drag at once.
        Hold(c.axis, 0.0f);
        EXPECT_NEAR(move->orbitSettings.distance, c.distance, 1e-3f) << "the settings record itself changes";
        EXPECT_NEAR(Pitch(), c.pitch, 1e-3f);
        Frames(1);
        ExpectOnOrbit(c.distance);
        // DeltaAngle compares modulo 360, so a pitch that the transform reports as 340 still
        // matches -20.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(camera->transform()->eulerAngles().x, c.pitch), 0.0f, 1e-2f);
    }
}

TEST_F(CameraMoveTest, DragTurnsTheOrbitByTheSpeedsPerFrameNotPerSecond) {
    Hold("Mouse X", 1.0f);
    // Three frames at 5 degrees per unit give 15, with no frame time in the product.
    Frames(3);
    Hold("Mouse X", 0.0f);
    EXPECT_NEAR(Yaw(), 15.0f, 1e-4f) << "5 degrees per unit, per frame";
    Frames(1, 0.5f);  // a long frame adds nothing once the drag stops
    EXPECT_NEAR(Yaw(), 15.0f, 1e-4f);
    ExpectOnOrbit(10.0f);
    EXPECT_LT(Apart(camera->transform()->rotation(), Quaternion::Euler(0, 15, 0)), 0.05f);
}

TEST_F(CameraMoveTest, DampingBelowOneEasesTheDistancePerFrame) {
    move->orbitSettings.distanceDamping = 0.5f;
    // The eased distance is separate from the target distance in the settings. Starting it at 10
    // with a target of 20 and a factor of 0.5, each frame closes half of the remaining gap: 15,
    // then 17.5.
    Set(move, "m_orbitDistance", engine::Value(10.0f));
    move->orbitSettings.distance = 20.0f;
    Frames(1);
    EXPECT_NEAR(Get(move, "m_orbitDistance").asFloat(), 15.0f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(Get(move, "m_orbitDistance").asFloat(), 17.5f, 1e-4f);
}

TEST_F(CameraMoveTest, WithoutATargetTheCameraIsLeftAlone) {
    GameObject* loose = Obj("LooseCamera");
    auto* looseMove = loose->GetComponent<CameraMove>();
    const Quaternion turned = loose->transform()->rotation();
    // All three axes are driven, so the checks below show that a null target stops the turn and
    // the zoom as well as the placement.
    Hold("Mouse X", 1.0f);
    Hold("Mouse Y", 1.0f);
    Hold("Mouse ScrollWheel", 1.0f);
    Frames(10);
    EXPECT_EQ(Pos(loose), Vector3(7, 2, -1));
    EXPECT_EQ(loose->transform()->rotation(), turned);
    EXPECT_EQ(looseMove->orbitSettings.distance, 10.0f) << "no zoom either";
    EXPECT_EQ(Get(looseMove, "m_orbitX").asFloat(), 0.0);
}

TEST_F(CameraMoveTest, InitializeMouseOrbitStartsFromTheCamerasOwnYawAndPitch) {
    struct Case {
        Vector3 euler;
        float yaw, pitch;
    };
    // Tilted up reads back as 350 degrees; the orbit must take it as -10, not clamp 350 to 80.
    const Case cases[] = {{{10, 30, 0}, 30, 10}, {{-10, 200, 0}, 200, -10}};
    GameObject* loose = Obj("LooseCamera");
    auto* looseMove = loose->GetComponent<CameraMove>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        loose->transform()->SetEulerAngles(c.euler);
        looseMove->orbitSettings.distance = 12.0f;
        // Called while the target is still null, so the yaw, pitch and distance checked next come
        // from the camera's own rotation and settings and not from an orbit frame.
        looseMove->InitializeMouseOrbit();
        EXPECT_NEAR(Get(looseMove, "m_orbitX").asFloat(), c.yaw, 1e-3f);
        EXPECT_NEAR(Get(looseMove, "m_orbitY").asFloat(), c.pitch, 1e-3f);
        EXPECT_NEAR(Get(looseMove, "m_orbitDistance").asFloat(), 12.0f, 1e-6f);
        // Taken before the target is assigned. If the second case were clamped to a pitch of 80,
        // the first orbit frame would turn the camera by 90 degrees from here.
        const Quaternion before = loose->transform()->rotation();
        looseMove->target = hero->transform();
        Frames(1);
        EXPECT_LT(Apart(loose->transform()->rotation(), before), 0.05f) << "no jump on the first orbit frame";
        EXPECT_NEAR(Vector3::Distance(Pos(loose), Pos(hero)), 12.0f, 1e-3f);
        looseMove->target = nullptr;
    }
}

// A component whose Update moves the hero: the orbit, running after every update, must use the new spot.
class Mover : public engine::Component {
  public:
    // One unit per update is far above the 1e-3 tolerance in ExpectOnOrbit, so a camera that used
    // the hero's position from before this move would be caught.
    void Update() override { transform()->SetPosition(transform()->position() + Vector3{1, 0, 0}); }
};

TEST_F(CameraMoveTest, FollowsWhereTheTargetEndedUpThisFrame) {
    hero->AddComponent<Mover>();
    Frames(3);
    ExpectOnOrbit(10.0f);
}

// Covers the camera that drifts between two points it sets up itself. The points and the current
// choice are private, so the tests reach them by reflection.
class ShowcaseCameraTest : public CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        LoadRigs();
        camera = Obj("ShowcaseCamera");
        script = camera->GetComponent<cameraRoationScript>();
        ASSERT_NE(script, nullptr);
    }
    GameObject* Point(int i) {
        // The list holds generic object references, hence the cast back to GameObject. Call it
        // only after the starts have run, since the script fills the list then.
        return static_cast<GameObject*>(script->type()->FindField("camerPoints")->get(script).asList()[i].asObject());
    }
    int Index() { return Get(script, "index").asInt(); }
    GameObject* camera = nullptr;
    cameraRoationScript* script = nullptr;
};

TEST_F(ShowcaseCameraTest, StartsBesideTheTargetWithTwoPointsFiveMetresEitherSide) {
    // Drift is speed times frame time, so a zero-length frame runs the starts and leaves the
    // camera exactly where they put it.
    Frames(1, 0.0f);  // the starts, with no drift yet
    EXPECT_EQ(Pos(camera), Vector3(2, 4, 11)) << "x and z of the target, z + distance, the absolute height";
    ASSERT_NE(Point(0), nullptr);
    ASSERT_NE(Point(1), nullptr);
    EXPECT_EQ(Pos(Point(0)), Vector3(7, 4, 11));
    EXPECT_EQ(Pos(Point(1)), Vector3(-3, 4, 11));
    EXPECT_TRUE(Index() == 0 || Index() == 1);
    const Vector3 toHero = (Pos(Obj("Hero")) - Pos(camera)).normalized();
    // A dot product above 0.9999 allows less than one degree between the view direction and the
    // hero.
    EXPECT_GT(Vector3::Dot(camera->transform()->forward(), toHero), 0.9999f);
}

TEST_F(ShowcaseCameraTest, DriftsTowardItsPointAndPicksAgainWithinOneMetre) {
    Frames(1, 0.0f);
    struct Case {
        float offset;  // metres from the chosen point along z
        bool moves;
    };
    for (const Case c : {Case{0.9f, false}, Case{1.1f, true}, Case{3.0f, true}}) {
        SCOPED_TRACE(c.offset);
        // The index is read afresh for each case because the 0.9 case makes the script pick again,
        // possibly the other point.
        const Vector3 point = Pos(Point(Index()));
        camera->transform()->SetPosition(point + Vector3{0, 0, c.offset});
        const Vector3 before = Pos(camera);
        Frames(1, 0.2f);  // factor speed × dt = 0.1
        if (c.moves) {
            // A factor of 0.1 leaves nine tenths of the gap: 1.1 becomes 0.99 and 3.0 becomes 2.7.
            EXPECT_NEAR(Vector3::Distance(Pos(camera), point), c.offset * 0.9f, 1e-3f);
        } else {
            EXPECT_EQ(Pos(camera), before) << "within 1 m it only picks a point";
        }
    }
}

TEST_F(ShowcaseCameraTest, AFactorOfOneOrMoreJumpsOntoThePointThenPicksANewOne) {
    // With the default frame of a sixtieth of a second, 60 gives a factor of 1, so one step covers
    // the whole gap.
    script->speed = 60.0f;
    Frames(1, 0.0f);
    std::set<int> visited;
    // A frame that begins on a point only picks, and the jump comes on a later frame, so the loop
    // is long enough for many picks.
    for (int i = 0; i < 60; ++i) {
        Frames(1);  // factor 1
        const Vector3 at = Pos(camera);
        const bool onA = Vector3::Distance(at, Pos(Point(0))) < 1e-4f;
        const bool onB = Vector3::Distance(at, Pos(Point(1))) < 1e-4f;
        ASSERT_TRUE(onA || onB) << "frame " << i << ": never between the points";
        visited.insert(onA ? 0 : 1);
    }
    EXPECT_EQ(visited.size(), 2u) << "the random pick reaches both points";
}

TEST_F(CameraFixture, FollowCameraSitsAboveAndBehindThePlayerWithoutTurning) {
    LoadRigs();
    GameObject* follow = Obj("FollowCamera");
    GameObject* hero = Obj("Hero");
    const Quaternion tilt = follow->transform()->rotation();
    Frames(1);
    // The offset is (0, 1, -5). The hero moved to (-4, 2, 10) therefore gives (-4, 3, 5); an
    // offset turned by the 90-degree heading would have put the five units along x instead.
    EXPECT_EQ(Pos(follow), Vector3(2, 1, -2));
    hero->transform()->SetPosition({-4, 2, 10});
    hero->transform()->SetEulerAngles({0, 90, 0});
    Frames(1);
    EXPECT_EQ(Pos(follow), Vector3(-4, 3, 5)) << "a fixed world offset: the hero's heading does not matter";
    EXPECT_EQ(follow->transform()->rotation(), tilt);
}

// Needs no rig scene: it builds one camera in the empty world and feeds it mouse movement through
// the engine's Input.
class FreeLookTest : public CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        // MouseFeed only looks Input up and adds nothing when there is none, so the system is
        // created here first.
        Devices();
        auto owned = std::make_unique<camera_support::MouseFeed>();
        // The world takes ownership below; this raw pointer is kept so that tests can change the
        // deltas between frames.
        feed = owned.get();
        world->AddSystem(std::move(owned));
        camera = world->CreateGameObject("Camera");
        // Set before the component is added, so that it starts from these angles whenever it first
        // reads them.
        camera->transform()->SetLocalEulerAngles({10, 20, 5});
        look = camera->AddComponent<CameraRotation>();
        // The rate is global to the process. Setting it to -1 first means the 60 seen later was
        // written by the component in this test.
        engine::Application::targetFrameRate = -1;
    }
    Vector3 V3() { return Get(look, "v3").asVector3(); }
    camera_support::MouseFeed* feed = nullptr;
    GameObject* camera = nullptr;
    CameraRotation* look = nullptr;
};

TEST_F(FreeLookTest, TurnsOnlyWhileTheRightButtonIsHeldOnTheEnginesOwnMouse) {
    Frames(1);
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_NEAR(Vector3::Distance(V3(), {10, 20, 5}), 0.0f, 1e-3f);

    feed->x = 1.0f;
    feed->y = 1.0f;
    Hold("Mouse X", 1.0f);  // the touch-controls layer does not steer this camera
    // Ten frames of 0.1 s would turn the camera by 100 degrees if the button were ignored.
    Frames(10, 0.1f);
    EXPECT_NEAR(Vector3::Distance(V3(), {10, 20, 5}), 0.0f, 1e-3f) << "no button, no turn";

    Devices().SetMouseButton(1, true);
    // Each axis turns by 20 degrees: pitch falls from 10 to -10 and yaw rises from 20 to 40. The
    // touch axis is still held, so adding it in as well would give a yaw of 60.
    Frames(2, 0.1f);  // 100 degrees per second per unit, 0.2 s
    EXPECT_NEAR(V3().x, -10.0f, 1e-3f);
    EXPECT_NEAR(V3().y, 40.0f, 1e-3f);
    EXPECT_NEAR(V3().z, 5.0f, 1e-6f);
    EXPECT_LT(Apart(camera->transform()->localRotation(), Quaternion::Euler(-10, 40, 5)), 0.01f);

    Devices().SetMouseButton(1, false);
    Devices().SetMouseButton(0, true);
    // Looking with the left button would add 30 degrees here and bring the yaw to 70.
    Frames(3, 0.1f);
    EXPECT_NEAR(V3().y, 40.0f, 1e-3f) << "the left button does not look";
}

TEST_F(FreeLookTest, ClampWrapsXAndYOnceAndLeavesZ) {
    struct Case {
        Vector3 in, out;
    };
    const Case cases[] = {
        {{370, -370, 400}, {10, -10, 400}},
        {{725, 360, -1}, {365, 360, -1}},  // one wrap only, and exactly 360 stays
        {{-725, 0, 0}, {-365, 0, 0}},
        {{45, -90, 0}, {45, -90, 0}},
    };
    for (const Case& c : cases) {
        // Called directly with no frames run, so only the returned value is tested. At most one
        // turn is added or removed: 725 becomes 365, not 5.
        const Vector3 got = look->clamp(c.in);
        EXPECT_EQ(got, c.out) << c.in.x << ", " << c.in.y << ", " << c.in.z;
    }
}

}  // namespace
