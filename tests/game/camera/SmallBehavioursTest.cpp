// The one-job components: turning toward a target, facing the camera, the three spinners about their own
// axes, the keyboard test mover on the engine's own axes, and panels that reveal their parts on enable.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "game/camera/BillBoard.h"
#include "game/camera/LookAt.h"
#include "game/camera/Player.h"
#include "game/camera/ProjectileObjectRotation.h"
#include "game/camera/Rotate.h"
#include "game/camera/ShowOnEnable.h"
#include "game/camera/rotationScript.h"
#include "game/camera/tazo_rotate.h"
#include "engine/render/Camera.h"
#include "tests/game/camera/CameraFixture.h"

using camera_support::CameraFixture;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Most tests here build bare objects, attach one component, run frames and compare the resulting
// pose with one worked out by hand. Starting poses are tilted or turned on purpose, so that a
// component which does nothing, or works in world axes instead of its own, gives a different
// answer. The last test uses the loaded rigs instead, because it needs a panel with its parts
// already wired.
class SmallBehavioursTest : public CameraFixture {
  protected:
    // Places and turns the object before the caller adds a component, so the component's first
    // frame already starts from this pose.
    GameObject* Make(const char* name, const Vector3& at, const Vector3& euler = {}) {
        GameObject* go = world->CreateGameObject(name);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles(euler);
        return go;
    }
    // Compares two unit vectors, so 0.9999 allows an error of about 0.8 degrees. Only the
    // direction is checked: a roll about the line of sight goes unnoticed. The two objects must
    // stand apart, or there is no direction to compare.
    static bool Faces(const GameObject* from, const GameObject* to) {
        const Vector3 dir = (Pos(to) - Pos(from)).normalized();
        return Vector3::Dot(from->transform()->forward(), dir) > 0.9999f;
    }
};

// Moves its object in Update: a look-at that runs after every update sees the new spot in the same frame.
class Drifter : public engine::Component {
  public:
    // The step is per frame and not scaled by time, which makes it large enough for a look-at
    // lagging one frame behind to fail.
    void Update() override { transform()->SetPosition(transform()->position() + Vector3{0, 0, 3}); }
};

TEST_F(SmallBehavioursTest, LookAtFacesItsTargetAfterTheUpdatesAndDoesNothingWithoutOne) {
    GameObject* looker = Make("Looker", {0, 0, 0}, {0, 45, 0});
    auto* look = looker->AddComponent<LookAt>();
    Frames(3);
    EXPECT_LT(Apart(looker->transform()->rotation(), Quaternion::Euler(0, 45, 0)), 1e-3f) << "no target";

    GameObject* mark = Make("Mark", {5, 2, 1});
    mark->AddComponent<Drifter>();
    look->target = mark->transform();
    // The mark goes from (5, 2, 1) to (5, 2, 4) in this frame. A looker still facing the old spot
    // would score a dot product of about 0.90, far below the limit in Faces.
    Frames(1);
    EXPECT_TRUE(Faces(looker, mark)) << "where the mark ended up this frame";

    GameObject* panel = Make("Intro", {});
    panel->SetActive(false);
    look->IntroductionPanel = panel;
    look->ShowIntroductionPanel();
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(SmallBehavioursTest, ProjectileModelPointsAtItsReference) {
    GameObject* shot = Make("Shot", {1, 1, 1});
    GameObject* aim = Make("Aim", {-3, 4, 9});
    shot->AddComponent<ProjectileObjectRotation>()->refrenceTransforms = aim->transform();
    Frames(1);
    EXPECT_TRUE(Faces(shot, aim));
}

TEST_F(SmallBehavioursTest, BillBoardTakesTheMainCamerasRotation) {
    GameObject* cam = Make("Cam", {0, 5, -10}, {25, 140, 0});
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    GameObject* sign = Make("Sign", {3, 1, 2}, {0, 0, 30});
    // The component is given no camera, so it has to find the main one itself. The sign's own 30
    // degree roll must be replaced, and since the whole rotation is compared, turning the sign
    // toward the camera's position would not pass.
    sign->AddComponent<BillBoard>();
    Frames(1);
    EXPECT_LT(Apart(sign->transform()->rotation(), cam->transform()->rotation()), 1e-3f);
    EXPECT_EQ(Pos(sign), Vector3(3, 1, 2)) << "turned, never moved";
}

TEST_F(SmallBehavioursTest, SpinnersTurnAboutTheirOwnAxesPerSecond) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> add;
        Vector3 axis;   // own axis
        float degrees;  // after one second
    };
    const Case cases[] = {
        {"Rotate about y", [](GameObject* g) { g->AddComponent<Rotate>()->rotation = {0, 90, 0}; }, {0, 1, 0}, 90},
        {"Rotate about x", [](GameObject* g) { g->AddComponent<Rotate>()->rotation = {-40, 0, 0}; }, {1, 0, 0}, -40},
        {"rotationScript, whole degrees", [](GameObject* g) { g->AddComponent<rotationScript>()->speed = 30; },
         {0, 1, 0}, 30},
        {"tazo_rotate about z",
         [](GameObject* g) {
             auto* t = g->AddComponent<tazo_rotate>();
             t->rotate_z = 45;
         },
         {0, 0, 1}, 45},
    };
    // With this tilt the object's own y axis lies along world -x. The expected value multiplies
    // the spin on the right of the tilt, which turns about the own axis; a spin about the world
    // axis would be the product in the other order.
    const Quaternion tilt = Quaternion::Euler(0, 0, 90);  // own axes differ from the world's
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = Make("Spinner", {});
        go->transform()->SetRotation(tilt);
        c.add(go);
        Frames(60);  // one second
        EXPECT_LT(Apart(go->transform()->rotation(), tilt * Quaternion::AngleAxis(c.degrees, c.axis)), 0.05f);
        world->Destroy(go);
        // A frame of zero length lets the destroy go through before the next row without moving
        // the clock.
        Frames(1, 0.0f);
    }
}

TEST_F(SmallBehavioursTest, TestMoverTurnsThenWalksOnTheEnginesOwnKeyboardAxes) {
    GameObject* mover = Make("DebugMover", {0, 0, 0}, {0, 90, 0});
    mover->AddComponent<Player>();
    Devices();
    Hold("Vertical", 1.0f);  // the touch-controls layer does not drive it
    Hold("Horizontal", 1.0f);
    Frames(30);
    // Both touch axes were at full for half a second, so reading that layer would have shown as a
    // walk and a turn.
    EXPECT_EQ(Pos(mover), Vector3(0, 0, 0));
    EXPECT_LT(Apart(mover->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 1e-3f);
    Hold("Vertical", 0.0f);
    Hold("Horizontal", 0.0f);

    Devices().SetKey(engine::KeyCode::W, true);
    Advance(2.0);  // the axis reaches 1 within a second; about 15 m along its own z, world +x
    Devices().SetKey(engine::KeyCode::W, false);
    const Vector3 walked = Pos(mover);
    // Bounded loosely, since the distance depends on how the axis ramps up and eases off. The
    // object still has its yaw of 90 here, so z near 0 shows that it kept to its own forward.
    EXPECT_GT(walked.x, 12.0f);
    EXPECT_LT(walked.x, 20.0f);
    EXPECT_NEAR(walked.z, 0.0f, 1e-3f);

    Advance(1.0);  // let the axis settle back to 0
    const float yaw = mover->transform()->eulerAngles().y;
    Devices().SetKey(engine::KeyCode::D, true);
    Advance(2.0);
    Devices().SetKey(engine::KeyCode::D, false);
    // DeltaAngle takes the short way round, so a yaw that wraps past 360 still reads correctly as
    // long as the turn stays under 180. Two seconds at 60 degrees per second give at most about
    // 120, and the ramp takes some of that off.
    const float turned = engine::Mathf::DeltaAngle(yaw, mover->transform()->eulerAngles().y);
    EXPECT_GT(turned, 80.0f) << "about 60 degrees per second at full axis";
    EXPECT_LT(turned, 120.0f);
}

TEST_F(CameraFixture, ShowOnEnableRevealsItsPartsAgainOnEveryEnable) {
    LoadRigs();
    GameObject* panel = Obj("Panel");
    GameObject* a = Obj("Panel/PartA");
    GameObject* b = Obj("Panel/PartB");
    auto* show = panel->GetComponent<ShowOnEnable>();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    struct Case {
        const char* what;
        std::function<void()> off, on;
    };
    // The two ways a component becomes enabled: through its own flag, and through its object being
    // activated.
    const Case cases[] = {
        {"the component", [&] { show->enabled = false; }, [&] { show->enabled = true; }},
        {"the panel object", [&] { panel->SetActive(false); }, [&] { panel->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->SetActive(false);
        b->SetActive(false);
        // A frame passes with the parts hidden and the component still on, so a component that
        // revealed them in every update would fail the check below.
        Frames(1);
        c.off();
        Frames(1);
        // A child's own active flag does not follow its parent's, so this reads the part itself
        // even when the whole panel is off.
        EXPECT_FALSE(a->activeSelf());
        c.on();
        // No frame runs after switching on: the parts must be revealed within the enabling call
        // itself.
        EXPECT_TRUE(a->activeSelf());
        EXPECT_TRUE(b->activeSelf());
    }
}

}  // namespace
