// FigurePose on a small figure driven by tests/fixtures/anim/figure_Fighter.json: rest in Idle and in a
// state without a pose, a punch reached mid-state, poses of two layers together, an empty joint
// reference reported once while the rest of the figure is still posed. Then the real hero templates:
// the launch points the ranged attacks fire from do not move while those attacks play.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/FigurePose.h"
#include "engine/core/Template.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/AssetRegistry.h"
#include "game/common/GameTypes.h"
#include "support/WorldFixture.h"

namespace fs = std::filesystem;
using engine::Animator;
using engine::FigureKey;
using engine::FigurePose;
using engine::FigureStatePose;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

const fs::path kFixtures = HEROCITY_TEST_FIXTURES;
constexpr float kDt = 1.0f / 64.0f;  // a power of two: normalized times land exactly

// Rest placements of the joints (parent frame); the hands and the head carry a rest turn of their own
// so that "back at rest" cannot pass by writing identity.
const Vector3 kBodyAt{0, 1, 0};
const Vector3 kHeadAt{0, 0.65f, 0};
const Vector3 kHandAt[2] = {{-0.4f, 0.25f, 0.3f}, {0.4f, 0.25f, 0.3f}};
const Vector3 kFootAt[2] = {{-0.18f, -0.95f, 0.1f}, {0.18f, -0.95f, 0.1f}};
const Vector3 kShoulder[2] = {{-0.27f, 0.36f, 0}, {0.27f, 0.36f, 0}};
const Vector3 kHip[2] = {{-0.12f, -0.15f, 0}, {0.12f, -0.15f, 0}};
const Vector3 kHandRest{0, 20, 5};
const Vector3 kHeadRest{0, 10, 0};

const Vector3 kWindUp{40, 0, 0};
const Vector3 kStrike{-20, 0, 0};  // a negative pitch raises a hanging arm forward
const Vector3 kLean{12, 0, 0};
const Vector3 kArmsUp{-160, 0, 0};
const Vector3 kStride{30, 0, 0};

FigureKey Key(float time) {
    FigureKey k;
    k.time = time;
    return k;
}

class FigurePoseTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::RegisterAnimTypes();
        engine::SceneLoader::Install(*world, kFixtures);
    }

    // The figure: root (Animator + FigurePose) > Body > Head, hands and feet.
    void Build(bool withLeftFoot = true) {
        root = world->CreateGameObject("Fighter");
        animator = root->AddComponent<Animator>();
        std::string error;
        animator->controller = engine::AnimatorController::Load("figure_Fighter", error);
        ASSERT_TRUE(animator->controller) << error;
        Transform* body = world->CreateGameObject("Body", root->transform())->transform();
        body->SetLocalPosition(kBodyAt);
        joints[0] = body;
        joints[1] = world->CreateGameObject("Head", body)->transform();
        joints[1]->SetLocalPosition(kHeadAt);
        joints[1]->SetLocalEulerAngles(kHeadRest);
        for (int s = 0; s < 2; ++s) {
            joints[2 + s] = world->CreateGameObject(s ? "RightHand" : "LeftHand", body)->transform();
            joints[2 + s]->SetLocalPosition(kHandAt[s]);
            joints[2 + s]->SetLocalEulerAngles(kHandRest);
            joints[4 + s] = world->CreateGameObject(s ? "RightFoot" : "LeftFoot", body)->transform();
            joints[4 + s]->SetLocalPosition(kFootAt[s]);
        }
        for (int j = 0; j < 6; ++j) {
            restPos[j] = joints[j]->localPosition();
            restRot[j] = joints[j]->localRotation();
        }

        pose = root->AddComponent<FigurePose>();
        pose->body = joints[0];
        pose->head = joints[1];
        pose->leftHand = joints[2];
        pose->rightHand = joints[3];
        if (withLeftFoot) pose->leftFoot = joints[4];
        pose->rightFoot = joints[5];
        pose->leftShoulder = kShoulder[0];
        pose->rightShoulder = kShoulder[1];
        pose->leftHip = kHip[0];
        pose->rightHip = kHip[1];

        // The punch: rest, the fist drawn back, held out from 0.4 to 0.6 with the body leaning in, rest.
        FigureStatePose punch;
        punch.state = "Punch/A";
        punch.keys = {Key(0.0f), Key(0.2f), Key(0.4f), Key(0.6f), Key(1.0f)};
        punch.keys[1].rightHand = kWindUp;
        for (int k : {2, 3}) {
            punch.keys[k].rightHand = kStrike;
            punch.keys[k].body = kLean;
            punch.keys[k].bodyOffset = {0, 0, 0.1f};
        }
        // Walking: the legs swing one way, the other way, and back, every cycle.
        FigureStatePose walk;
        walk.state = "Walk";
        walk.keys = {Key(0.0f), Key(0.5f), Key(1.0f)};
        walk.keys[0].leftFoot = walk.keys[2].leftFoot = kStride;
        walk.keys[0].rightFoot = walk.keys[2].rightFoot = kStride * -1.0f;
        walk.keys[1].leftFoot = kStride * -1.0f;
        walk.keys[1].rightFoot = kStride;
        FigureStatePose carry;
        carry.state = "Up";
        carry.keys = {Key(0.0f)};
        carry.keys[0].leftHand = carry.keys[0].rightHand = kArmsUp;
        // "Idle" has a record with no keys: nothing to add.
        FigureStatePose idle;
        idle.state = "Idle";
        pose->poses = {idle, punch, walk, carry};
        world->Frame(kDt);
    }

    // Puts `state` on `layer` so that the next frame samples it at `normalizedTime`.
    void SampleAt(const std::string& state, int layer, float normalizedTime) {
        animator->Play(state, layer, normalizedTime - kDt);
        world->Frame(kDt);
        ASSERT_FLOAT_EQ(animator->CurrentState(layer).normalizedTime, normalizedTime) << state;
    }

    void ExpectRest(int j, const std::string& why) {
        EXPECT_EQ(joints[j]->localPosition(), restPos[j]) << FigurePose::JointName(j) << ": " << why;
        EXPECT_EQ(joints[j]->localRotation(), restRot[j]) << FigurePose::JointName(j) << ": " << why;
    }
    void ExpectAllRest(const std::string& why) {
        for (int j = 0; j < 6; ++j) ExpectRest(j, why);
    }
    // The joint turned by `euler` about `pivot` (parent frame), plus `offset`.
    void ExpectTurned(int j, const Vector3& euler, const Vector3& pivot, const Vector3& offset = {}) {
        Quaternion q = Quaternion::Euler(euler);
        Vector3 at = pivot + q * (restPos[j] - pivot) + offset;
        Vector3 got = joints[j]->localPosition();
        EXPECT_NEAR(got.x, at.x, 1e-5f) << FigurePose::JointName(j);
        EXPECT_NEAR(got.y, at.y, 1e-5f) << FigurePose::JointName(j);
        EXPECT_NEAR(got.z, at.z, 1e-5f) << FigurePose::JointName(j);
        EXPECT_LT(Quaternion::Angle(joints[j]->localRotation(), q * restRot[j]), 0.01f)
            << FigurePose::JointName(j);
        // A limb swings about its pivot: its reach does not change.
        EXPECT_NEAR((got - offset - pivot).magnitude(), (restPos[j] - pivot).magnitude(), 1e-5f);
    }

    GameObject* root = nullptr;
    Animator* animator = nullptr;
    FigurePose* pose = nullptr;
    Transform* joints[6] = {};
    Vector3 restPos[6];
    Quaternion restRot[6];
};

TEST_F(FigurePoseTest, IdleKeepsTheAuthoredPoseAndComesBackToItAfterAPunch) {
    Build();
    ExpectAllRest("first frame in Idle");

    animator->SetTrigger("punch");
    world->Frame(kDt);
    world->Frame(kDt);
    ASSERT_TRUE(animator->CurrentState(0).IsName("Punch/A"));
    EXPECT_NE(joints[3]->localRotation(), restRot[3]) << "the punch is under way";

    for (int i = 0; i < 80 && !animator->CurrentState(0).IsName("Idle"); ++i) world->Frame(kDt);
    ASSERT_TRUE(animator->CurrentState(0).IsName("Idle"));
    world->Frame(kDt);
    ExpectAllRest("back in Idle");
}

// Wind-up at 0.2 (fist back), the strike held from 0.4 to 0.6 with the body leaning in, halfway between.
TEST_F(FigurePoseTest, PunchFollowsItsKeysOverNormalizedTime) {
    Build();
    struct Case {
        float time;
        Vector3 hand;
        Vector3 body;
        Vector3 offset;
    };
    const Case cases[] = {
        {0.2f, kWindUp, {}, {}},
        {0.5f, kStrike, kLean, {0, 0, 0.1f}},
        {0.3f, (kWindUp + kStrike) * 0.5f, kLean * 0.5f, {0, 0, 0.05f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        SampleAt("Punch/A", 0, c.time);
        ExpectTurned(3, c.hand, kShoulder[1]);
        if (c.body == Vector3()) {
            ExpectRest(0, "no lean in the wind-up");
        } else {
            ExpectTurned(0, c.body, kBodyAt, c.offset);
        }
        for (int j : {1, 2, 4, 5}) ExpectRest(j, "the punch does not move it");
    }
    // In the body's frame the fist draws back in the wind-up and goes out at shoulder height in the strike.
    SampleAt("Punch/A", 0, 0.2f);
    EXPECT_LT(joints[3]->localPosition().z, restPos[3].z - 0.1f);
    SampleAt("Punch/A", 0, 0.5f);
    EXPECT_GT(joints[3]->localPosition().z, restPos[3].z);
    EXPECT_NEAR(joints[3]->localPosition().y, kShoulder[1].y, 0.01f);
}

// Carrying (layer 2) raises both arms while walking (layer 1) swings the legs; the looping walk wraps.
TEST_F(FigurePoseTest, LayersPoseTheirJointsTogether) {
    Build();
    animator->SetBool("carry", true);
    animator->SetBool("walk", true);
    world->Frame(kDt);
    world->Frame(kDt);
    ASSERT_TRUE(animator->CurrentState(2).IsName("Up"));
    ASSERT_TRUE(animator->CurrentState(1).IsName("Walk"));

    SampleAt("Walk", 1, 1.5f);  // second cycle, halfway: left leg back, right leg forward
    ASSERT_TRUE(animator->CurrentState(2).IsName("Up"));
    ExpectTurned(2, kArmsUp, kShoulder[0]);
    ExpectTurned(3, kArmsUp, kShoulder[1]);
    ExpectTurned(4, kStride * -1.0f, kHip[0]);
    ExpectTurned(5, kStride, kHip[1]);
    ExpectRest(0, "neither layer moves the body");
    ExpectRest(1, "neither layer moves the head");

    SampleAt("Walk", 1, 2.0f);  // a whole number of cycles: the first key again
    ExpectTurned(4, kStride, kHip[0]);
    ExpectTurned(5, kStride * -1.0f, kHip[1]);

    animator->SetBool("walk", false);
    animator->SetBool("carry", false);
    world->Frame(kDt);
    world->Frame(kDt);
    ExpectAllRest("standing, hands free");
}

// During a blend the destination's pose fades in with the transition's progress, and the source's out.
TEST_F(FigurePoseTest, BlendFadesThePosesIntoEachOther) {
    Build();
    animator->CrossFadeInFixedTime("Up", 0.5f, 2);
    for (int i = 0; i < 16; ++i) world->Frame(kDt);
    ASSERT_TRUE(animator->IsInTransition(2));
    float progress = animator->TransitionProgress(2);
    ASSERT_GT(progress, 0.2f);
    ASSERT_LT(progress, 0.8f);
    ExpectTurned(2, kArmsUp * progress, kShoulder[0]);

    animator->SetBool("carry", true);  // holds "Up" once the blend is over
    for (int i = 0; i < 40; ++i) world->Frame(kDt);
    ASSERT_FALSE(animator->IsInTransition(2));
    ASSERT_TRUE(animator->CurrentState(2).IsName("Up"));
    animator->CrossFadeInFixedTime("Free", 0.5f, 2);
    for (int i = 0; i < 8; ++i) world->Frame(kDt);
    ASSERT_TRUE(animator->IsInTransition(2));
    progress = animator->TransitionProgress(2);
    ExpectTurned(3, kArmsUp * (1.0f - progress), kShoulder[1]);
}

TEST_F(FigurePoseTest, MissingJointIsReportedOnceAndTheOthersArePosed) {
    Build(/*withLeftFoot=*/false);
    animator->SetBool("walk", true);
    for (int i = 0; i < 10; ++i) world->Frame(kDt);
    SampleAt("Punch/A", 0, 0.5f);
    EXPECT_EQ(LogLinesWith("joint 'leftFoot'"), 1) << LogText();
    EXPECT_EQ(LogLinesWith("FigurePose"), 1) << LogText();
    ExpectTurned(3, kStrike, kShoulder[1]);
    EXPECT_EQ(joints[4]->localPosition(), restPos[4]) << "the unreferenced foot is left alone";
    EXPECT_NE(joints[5]->localPosition(), restPos[5]) << "the other foot walks";
}

TEST_F(FigurePoseTest, StateWithoutAPoseKeepsTheRest) {
    Build();
    SampleAt("Punch/A", 0, 0.5f);
    ASSERT_NE(joints[3]->localPosition(), restPos[3]);
    animator->Play("Shrug", 0, 0.5f);
    world->Frame(kDt);
    ASSERT_TRUE(animator->CurrentState(0).IsName("Shrug"));
    ExpectAllRest("Shrug has no record");
    EXPECT_EQ(LogLinesWith("FigurePose"), 0) << LogText();
}

// The game launches the laser and the thrown shots from "LaserPoint" (under the head) and the
// "Projectile_*_Point"s (under "Hands"): on the ground, walking or carrying, every ranged state must leave
// them exactly where the template puts them, or the fights would change with the poses.
class FigurePoseHeroTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterGameTypes();
        engine::SceneLoader::Install(*world, HEROCITY_TEST_DATA_ROOT);
    }
};

TEST_F(FigurePoseHeroTest, RangedStatesLeaveTheLaunchPointsInPlace) {
    for (const char* name : {"HeroNova", "HeroVolt", "HeroAtlas", "HeroEmber", "HeroTide"}) {
        SCOPED_TRACE(name);
        std::string error;
        engine::Template hero =
            engine::Template::FromAsset(engine::AssetRegistry::Load("Template", name, error));
        ASSERT_TRUE(hero) << error;
        GameObject* go = engine::Instantiate(hero);
        ASSERT_NE(go->GetComponent<FigurePose>(), nullptr);
        Animator* a = go->GetComponent<Animator>();
        world->Frame(kDt);
        const char* points[] = {"Body/Head/LaserPoint", "Body/Hands/Projectile_4_Point",
                                "Body/Hands/Projectile_3_Point"};
        Vector3 rest[3];
        for (int p = 0; p < 3; ++p) {
            ASSERT_NE(go->transform()->Find(points[p]), nullptr) << points[p];
            rest[p] = go->transform()->Find(points[p])->localPosition();
        }
        for (const char* legs : {"Stand", "Walk"}) {
            for (const char* arms : {"Free", "LeftUp"}) {
                for (const char* state : {"EyeLaser", "Projectile4", "Projectile3"}) {
                    for (float t : {0.35f, 0.45f, 0.5f}) {
                        a->Play(legs, 1, 0.3f);
                        a->Play(arms, 2, 0.0f);
                        a->Play(state, 0, t);
                        world->Frame(kDt);
                        for (int p = 0; p < 3; ++p) {
                            Transform* point = go->transform()->Find(points[p]);
                            EXPECT_EQ(point->localPosition(), rest[p]) << points[p];
                            EXPECT_EQ(point->parent()->localPosition(),
                                      p == 0 ? Vector3(0, 0.65f, 0) : Vector3())
                                << state << " at " << t << ", " << legs << ", " << arms;
                            EXPECT_EQ(point->parent()->parent()->localPosition(), Vector3(0, 1, 0))
                                << state << " at " << t << ", " << legs << ", " << arms;
                            EXPECT_EQ(point->parent()->parent()->localRotation(), Quaternion::identity());
                            EXPECT_EQ(point->parent()->localRotation(), Quaternion::identity());
                        }
                    }
                }
            }
        }
        // A knock-down does pose the body: the component is at work on these templates.
        a->Play("KnockDown", 0, 0.5f);
        world->Frame(kDt);
        EXPECT_NE(go->transform()->Find("Body")->localRotation(), Quaternion::identity());
        world->Destroy(go);
        world->Frame(kDt);
    }
}

}  // namespace
