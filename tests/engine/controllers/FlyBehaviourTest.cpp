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

    Hold("Mouse ScrollWheel", 1.0f);
    Advance(1.0);
    EXPECT_NEAR(Pos(hero).y, 5.0f, 0.4f) << "climbSpeed 5 m/s for a second";
    Hold("Mouse ScrollWheel", 0.0f);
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
    Hold("Mouse ScrollWheel", 1.0f);
    Advance(1.0);
    ASSERT_GT(Pos(hero).y, 3.0f);
    Hold("Mouse ScrollWheel", -1.0f);
    Advance(0.3);
    EXPECT_TRUE(fly->flying) << "still high up";
    Advance(1.5);
    EXPECT_FALSE(fly->flying) << "landed within landDistance of the ground";
    EXPECT_TRUE(body->useGravity);
    Hold("Mouse ScrollWheel", 0.0f);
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

}  // namespace
