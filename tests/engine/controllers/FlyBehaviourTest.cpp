// Flying on real physics: the fly key and the callable methods take off and land, gravity is off in
// the air and back after, climbing and sinking, landing near the ground, steering along the camera's
// view, the walk standing aside in the air, and the flag through reflection and scene data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ControllerTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

using controllers_test::ControllerFixture;
using engine::FlyBehaviour;
using engine::GameObject;
using engine::KeyCode;
using engine::Rigidbody;
using engine::Vector3;
using engine::WalkBehaviour;

namespace {

class FlyBehaviourTest : public ControllerFixture {
  protected:
    // A hero standing on the ground with both behaviours and a camera looking along +Z.
    void SetUp() override {
        ControllerFixture::SetUp();
        Ground();
        Camera({0, 0, 0});
        hero = Hero({0, 0, 0}, true);
        walk = hero->AddComponent<WalkBehaviour>();
        fly = hero->AddComponent<FlyBehaviour>();
        body = hero->GetComponent<Rigidbody>();
        Frames(10);
    }
    void PressFlyKey() {
        Input().PressKey(KeyCode::F);
        Frames(1);
    }
    bool Call(const char* method) {
        const engine::MethodInfo* m = fly->type()->FindMethod(method);
        if (!m) return false;
        std::string error;
        return m->invoke(fly, nullptr, nullptr, error);
    }

    GameObject* hero = nullptr;
    WalkBehaviour* walk = nullptr;
    FlyBehaviour* fly = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(FlyBehaviourTest, FlyKeyTakesOffClimbsAndTogglesBackToLand) {
    ASSERT_FALSE(fly->flying);
    PressFlyKey();
    EXPECT_TRUE(fly->flying);
    EXPECT_FALSE(body->useGravity);

    HoldKey(KeyCode::Space, true);
    Advance(1.0);
    EXPECT_NEAR(Pos(hero).y, 5.0f, 0.4f) << "climbSpeed 5 m/s for a second";
    HoldKey(KeyCode::Space, false);
    Frames(2);  // the body takes a new velocity at the step after the frame that set it
    float hover = Pos(hero).y;
    Advance(1.0);
    EXPECT_NEAR(Pos(hero).y, hover, 0.05f) << "no fall with gravity off";

    PressFlyKey();
    EXPECT_FALSE(fly->flying);
    EXPECT_TRUE(body->useGravity);
    Advance(2.0);
    EXPECT_NEAR(Pos(hero).y, 0.0f, 0.05f) << "fell back to the ground";
}

TEST_F(FlyBehaviourTest, MethodsCallableByNameTakeOffAndLand) {
    ASSERT_TRUE(Call("TakeOff"));
    EXPECT_TRUE(fly->flying);
    Advance(1.0);
    EXPECT_GT(Pos(hero).y, 0.3f) << "the take-off lifts the hero off the ground";
    ASSERT_TRUE(Call("Land"));
    EXPECT_FALSE(fly->flying);
    EXPECT_TRUE(body->useGravity);
    ASSERT_TRUE(Call("ToggleFly"));
    EXPECT_TRUE(fly->flying);
    ASSERT_TRUE(Call("ToggleFly"));
    EXPECT_FALSE(fly->flying);
    Advance(1.0);
    EXPECT_NEAR(Pos(hero).y, 0.0f, 0.05f);
}

TEST_F(FlyBehaviourTest, SinkingNearTheGroundLands) {
    fly->TakeOff();
    HoldKey(KeyCode::Space, true);
    Advance(1.0);
    ASSERT_GT(Pos(hero).y, 3.0f);
    HoldKey(KeyCode::Space, false);
    HoldKey(KeyCode::LeftControl, true);
    Advance(0.3);
    EXPECT_TRUE(fly->flying) << "still high up";
    Advance(1.5);
    EXPECT_FALSE(fly->flying) << "landed within landDistance of the ground";
    EXPECT_TRUE(body->useGravity);
    HoldKey(KeyCode::LeftControl, false);
    Advance(1.0);
    EXPECT_NEAR(Pos(hero).y, 0.0f, 0.05f);
}

TEST_F(FlyBehaviourTest, WhileFlyingTheWalkDoesNothing) {
    fly->flySpeed = 0.0f;  // the stick cannot move the hero in the air: any motion would be the walk's
    fly->TakeOff();
    Advance(1.0);
    Vector3 before = Pos(hero);
    Hold("Vertical", 1.0f);
    Advance(1.0);
    EXPECT_NEAR(Flat(Pos(hero) - before).magnitude(), 0.0f, 0.01f);
    EXPECT_FALSE(walk->isWalking());

    fly->Land();
    Advance(1.0);
    EXPECT_GT(Pos(hero).z, 1.5f) << "on foot the same stick walks";
}

TEST_F(FlyBehaviourTest, SteersAlongTheCameraViewWithItsPitch) {
    GameObject::FindWithTag("MainCamera")->transform()->SetEulerAngles({-30, 90, 0});  // looking up, +X
    fly->flySpeed = 6.0f;
    fly->TakeOff();
    Advance(0.6);  // past the take-off lift
    Vector3 start = Pos(hero);
    Hold("Vertical", 1.0f);
    Advance(1.0);
    Vector3 moved = Pos(hero) - start;
    EXPECT_NEAR(moved.x, 6.0f * 0.866f, 0.4f);
    EXPECT_NEAR(moved.y, 6.0f * 0.5f, 0.3f);
    EXPECT_NEAR(moved.z, 0.0f, 0.05f);
    EXPECT_GT(Vector3::Dot(hero->transform()->forward(), {1, 0, 0}), 0.99f) << "faces where it flies";

    fly->followCameraPitch = false;
    Frames(2);  // the body takes a new velocity at the step after the frame that set it
    start = Pos(hero);
    Advance(1.0);
    EXPECT_NEAR(Pos(hero).y, start.y, 0.05f) << "level flight without the camera's pitch";
}

TEST_F(FlyBehaviourTest, DisablingInTheAirLandsAndADisabledBehaviourCannotTakeOff) {
    fly->TakeOff();
    Advance(0.5);
    fly->enabled = false;
    EXPECT_FALSE(fly->flying);
    EXPECT_TRUE(body->useGravity);

    fly->ToggleFly();
    Input().PressKey(KeyCode::F);
    Frames(1);
    EXPECT_FALSE(fly->flying);
    EXPECT_TRUE(body->useGravity);
}

TEST_F(FlyBehaviourTest, LandingRestoresTheGravityTheBodyHad) {
    body->useGravity = false;  // a hero set up to float
    fly->TakeOff();
    Frames(2);
    fly->Land();
    EXPECT_FALSE(body->useGravity);
}

TEST_F(FlyBehaviourTest, FlagAndKeyThroughReflection) {
    const engine::TypeInfo* type = fly->type();
    const engine::FieldInfo* flying = type->FindField("flying");
    const engine::FieldInfo* key = type->FindField("flyKey");
    ASSERT_TRUE(flying && key);
    EXPECT_FALSE(flying->get(fly).asBool());
    EXPECT_EQ(key->get(fly).asString(), "F");

    std::string error;
    ASSERT_TRUE(flying->set(fly, engine::Value(true), error)) << error;
    EXPECT_TRUE(fly->flying) << "setting the flag takes off";
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(flying->get(fly).asBool());

    ASSERT_TRUE(key->set(fly, engine::Value(std::string("G")), error)) << error;
    EXPECT_EQ(fly->flyKey, KeyCode::G);
    key->set(fly, engine::Value(std::string("Jump")), error);
    EXPECT_EQ(fly->flyKey, KeyCode::G) << "an unknown name keeps the key";
    EXPECT_EQ(LogLinesWith("flyKey 'Jump' is not a key name"), 1);

    Input().PressKey(KeyCode::G);
    Frames(1);
    EXPECT_FALSE(fly->flying) << "the new key toggles";
}

TEST_F(FlyBehaviourTest, WalkAndFlySetTheAnimatorParametersTheyAreGiven) {
    auto* animator = hero->AddComponent<engine::Animator>();
    std::string error;
    animator->controller = engine::AnimatorController::LoadFile(
        std::filesystem::path(HEROCITY_TEST_FIXTURES) / "controllers/HeroMoves.json", error);
    ASSERT_TRUE(animator->controller) << error;
    walk->speedFloat = "Speed";
    walk->walkBool = "Walking";
    walk->walkSpeed = 2.0f;
    fly->flyBool = "Fly";

    Hold("Vertical", 0.5f);
    Frames(2);
    EXPECT_NEAR(animator->GetFloat("Speed"), 1.0f, 1e-4f);
    EXPECT_TRUE(animator->GetBool("Walking"));

    fly->TakeOff();
    Frames(2);
    EXPECT_TRUE(animator->GetBool("Fly"));
    EXPECT_FALSE(animator->GetBool("Walking")) << "the walk lets go in the air";
    EXPECT_NEAR(animator->GetFloat("Speed"), 0.0f, 1e-4f);

    fly->Land();
    Hold("Vertical", 0.0f);
    Frames(2);
    EXPECT_FALSE(animator->GetBool("Fly"));
    EXPECT_FALSE(animator->GetBool("Walking"));
    EXPECT_EQ(LogLinesWith("Animator"), 0) << LogText();
}

// Climbing and sinking come from held keys, whichever device holds them; the mouse wheel is the
// camera's zoom and moves the hero only when the behaviour is told to read it.
TEST_F(FlyBehaviourTest, ClimbAndSinkKeysFromEverySourceAndTheWheelOnlyWhenNamed) {
    using Source = engine::TouchControls::Source;
    struct Case {
        const char* what;
        Source source;
        KeyCode key;
        bool bothKeys;  // Space and Left Ctrl held together as well
        const char* climbAxis;
        float wheel;
        float rise;  // direction of the motion: +1 up, -1 down, 0 stays
    };
    const Case cases[] = {
        {"Space on the keyboard climbs", Source::Keyboard, KeyCode::Space, false, "", 0.0f, 1.0f},
        {"Left Ctrl on the keyboard sinks", Source::Keyboard, KeyCode::LeftControl, false, "", 0.0f, -1.0f},
        {"the on-screen climb button", Source::Virtual, KeyCode::Space, false, "", 0.0f, 1.0f},
        {"a pad's trigger held as the sink key", Source::Gamepad, KeyCode::LeftControl, false, "", 0.0f,
         -1.0f},
        {"the wheel alone does not climb", Source::Keyboard, KeyCode::None, false, "", 1.0f, 0.0f},
        {"the wheel climbs when named", Source::Keyboard, KeyCode::None, false, "Mouse ScrollWheel", 1.0f,
         1.0f},
        {"climb and sink together cancel", Source::Keyboard, KeyCode::None, true, "", 0.0f, 0.0f},
    };
    fly->TakeOff();
    HoldKey(KeyCode::Space, true);
    Advance(1.0);  // well off the ground, so sinking does not land
    HoldKey(KeyCode::Space, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fly->climbAxis = c.climbAxis;
        if (c.key != KeyCode::None) Input().SetKeyHeld(c.source, c.key, true);
        if (c.bothKeys) {
            HoldKey(KeyCode::Space, true);
            HoldKey(KeyCode::LeftControl, true);
        }
        Hold("Mouse ScrollWheel", c.wheel);
        Frames(2);  // the body takes the new velocity a step later
        const float before = Pos(hero).y;
        Advance(0.5);
        const float rise = Pos(hero).y - before;
        EXPECT_NEAR(rise, 2.5f * c.rise, c.rise == 0.0f ? 0.05f : 0.3f) << "climbSpeed 5 m/s for 0.5 s";
        if (c.key != KeyCode::None) Input().SetKeyHeld(c.source, c.key, false);
        HoldKey(KeyCode::Space, false);
        HoldKey(KeyCode::LeftControl, false);
        Hold("Mouse ScrollWheel", 0.0f);
        ASSERT_TRUE(fly->flying);
    }
}

// Stands in for the figure's animation: writes the child's pose afresh every frame, before the lean.
class Poser : public engine::Component {
  public:
    engine::Transform* child = nullptr;
    engine::Quaternion pose = engine::Quaternion::Euler(0.0f, 0.0f, 0.0f);
    void LateUpdate() override { child->SetLocalRotation(pose); }
};

class FlyLeanTest : public FlyBehaviourTest {
  protected:
    void SetUp() override {
        FlyBehaviourTest::SetUp();
        figure = world->CreateGameObject("Body");
        figure->transform()->SetParent(hero->transform(), false);
        figure->transform()->SetLocalPosition({0, 1, 0});
    }
    Vector3 Lean() const { return figure->transform()->localEulerAngles(); }
    static float Signed(float deg) { return deg > 180.0f ? deg - 360.0f : deg; }
    GameObject* figure = nullptr;
};

TEST_F(FlyLeanTest, TheFigureLeansWithSpeedBanksIntoTurnsAndStraightensOnLanding) {
    fly->followCameraPitch = false;
    fly->TakeOff();
    Advance(0.6);
    EXPECT_NEAR(Signed(Lean().x), fly->hoverLean, 1.0f) << "hovering: leaning back";

    Hold("Vertical", 1.0f);
    Advance(1.5);
    EXPECT_NEAR(Signed(Lean().x), fly->maxLean, 1.0f) << "full speed: full forward pitch";
    EXPECT_NEAR(Signed(Lean().z), 0.0f, 1.0f) << "straight on: no bank";
    EXPECT_NEAR(hero->transform()->eulerAngles().x, 0.0f, 1e-3f) << "the object (the capsule) stays upright";
    EXPECT_NEAR(hero->transform()->eulerAngles().z, 0.0f, 1e-3f);

    // Steering right while flying forward turns the hero clockwise: he banks right (negative z roll).
    fly->turnSpeed = 90.0f;
    Hold("Horizontal", 1.0f);
    Hold("Vertical", 0.0f);
    Advance(0.5);
    EXPECT_GT(fly->lean().z, 5.0f) << "banks into the turn";
    EXPECT_LT(Signed(Lean().z), -5.0f) << "right bank: the figure's top goes right";
    Hold("Horizontal", 0.0f);

    fly->Land();
    Advance(2.0);
    EXPECT_NEAR(Signed(Lean().x), 0.0f, 0.01f) << "upright again on foot";
    EXPECT_NEAR(Signed(Lean().z), 0.0f, 0.01f);
}

TEST_F(FlyLeanTest, TheLeanGoesOnTopOfThePoseAndNeverPilesUp) {
    struct Case {
        const char* what;
        bool posed;
        float poseX;  // the pose's own pitch, degrees
    };
    for (const Case c :
         {Case{"nothing poses the figure", false, 0.0f}, Case{"a pose pitching 30", true, 30.0f}}) {
        SCOPED_TRACE(c.what);
        Poser* poser = nullptr;
        if (c.posed) {
            // Added before the flight's lean runs, as the figure's poser comes before it on a hero.
            poser = figure->AddComponent<Poser>();
            poser->child = figure->transform();
            poser->pose = engine::Quaternion::Euler(c.poseX, 0.0f, 0.0f);
            world->Destroy(fly);
            Frames(1);
            fly = hero->AddComponent<FlyBehaviour>();
            Frames(1);
        }
        fly->followCameraPitch = false;
        fly->TakeOff();
        Hold("Vertical", 1.0f);
        Advance(2.0);
        EXPECT_NEAR(Signed(Lean().x), c.poseX + fly->maxLean, 1.0f);
        Advance(1.0);
        EXPECT_NEAR(Signed(Lean().x), c.poseX + fly->maxLean, 1.0f) << "steady, not growing frame by frame";
        Hold("Vertical", 0.0f);
        fly->Land();
        Advance(2.0);
        EXPECT_NEAR(Signed(Lean().x), c.poseX, 0.01f) << "the pose alone once landed";
        if (poser) world->Destroy(poser);
        Frames(1);
    }
}

}  // namespace
