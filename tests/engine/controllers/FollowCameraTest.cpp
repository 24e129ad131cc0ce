// The street hero's follow camera: distance and pitch behind the hero, following him smoothly, pulled in
// front of a wall (not by the hero's own limbs, nor by a trigger), nothing without a target, and the
// teleport's sequence: camera, character and reader disabled, the hero moved and shown, all enabled
// again, the camera behind him at once.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "ThirdPersonKitSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/SphereCollider.h"

using controllers_test::ThirdPersonFixture;
using engine::FollowCamera;
using engine::GameObject;
using engine::ThirdPersonCharacter;
using engine::ThirdPersonUserControl;
using engine::Vector3;

namespace {

class FollowCameraTest : public ThirdPersonFixture {
  protected:
    void SetUp() override {
        ThirdPersonFixture::SetUp();
        camera = Camera({0, 0, 0});
        camera->transform()->SetPosition({3, 2, 1});
        follow = camera->AddComponent<FollowCamera>();
    }
    Vector3 Look(const GameObject* target) const { return Pos(target) + Vector3{0, follow->height, 0}; }
    float Gap(const GameObject* target) const { return Vector3::Distance(Pos(camera), Look(target)); }
    void ExpectBehindAndLookingAt(const GameObject* target, float distance) const {
        EXPECT_NEAR(Gap(target), distance, 1e-3f);
        const Vector3 toLook = (Look(target) - Pos(camera)).normalized();
        EXPECT_GT(Vector3::Dot(camera->transform()->forward(), toLook), 0.9999f) << "looks at the point";
        const Vector3 heroForward = Flat(target->transform()->forward()).normalized();
        EXPECT_GT(Vector3::Dot(Flat(toLook).normalized(), heroForward), 0.9999f) << "from behind the hero";
    }
    GameObject* Wall(const Vector3& at, bool trigger = false) {
        GameObject* go = world->CreateGameObject("Wall");
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = {6, 6, 0.4f};
        box->isTrigger = trigger;
        return go;
    }

    GameObject* camera = nullptr;
    FollowCamera* follow = nullptr;
};

struct PlaceCase {
    std::string name;
    float distance, pitch, heroYaw;
};
std::ostream& operator<<(std::ostream& os, const PlaceCase& c) {
    return os << c.name;
}

class FollowCameraPlace : public FollowCameraTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(FollowCameraPlace, SitsDistanceBehindPitchedDown) {
    const PlaceCase& c = GetParam();
    GameObject* hero = world->CreateGameObject("Hero");
    hero->transform()->SetPosition({1, 0, 2});
    hero->transform()->SetEulerAngles({0, c.heroYaw, 0});
    follow->defaultDistance = c.distance;
    follow->pitch = c.pitch;
    follow->target = hero->transform();
    Frames(1);

    ExpectBehindAndLookingAt(hero, c.distance);
    const float down = engine::Mathf::Rad2Deg * std::asin(-camera->transform()->forward().y);
    EXPECT_NEAR(down, c.pitch, 0.01f);
    EXPECT_NEAR(Pos(camera).y, follow->height + c.distance * std::sin(c.pitch * engine::Mathf::Deg2Rad),
                1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowCameraPlace,
                         ::testing::Values(PlaceCase{"Defaults", 4.0f, 12.0f, 0.0f},
                                           PlaceCase{"HeroTurnedLeft", 4.0f, 12.0f, -90.0f},
                                           PlaceCase{"CloseAndSteep", 2.94f, 40.0f, 135.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FollowCameraTest, DefaultsAreTheKitsAndWritingTheDistanceMovesTheCamera) {
    EXPECT_FLOAT_EQ(follow->defaultDistance, 4.0f);
    EXPECT_FLOAT_EQ(follow->height, 1.4f);
    EXPECT_FLOAT_EQ(follow->pitch, 12.0f);
    GameObject* hero = world->CreateGameObject("Hero");
    follow->target = hero->transform();
    Frames(1);
    // What the manager does after the teleport: ease the distance toward 2.94, a fifth a frame.
    for (int i = 0; i < 60; ++i) {
        follow->defaultDistance = engine::Mathf::Lerp(follow->defaultDistance, 2.94f, 0.2f);
        Frames(1);
    }
    EXPECT_NEAR(Gap(hero), 2.94f, 0.02f) << "the camera eases in with the written distance";
}

TEST_F(FollowCameraTest, FollowsAMovingTargetSmoothly) {
    GameObject* hero = world->CreateGameObject("Hero");
    follow->target = hero->transform();
    Frames(1);
    hero->transform()->SetPosition({0, 0, 3});
    Frames(1);
    const float lag = Look(hero).z - follow->focus().z;
    EXPECT_GT(lag, 2.0f) << "one frame later the look point has come only part of the way";
    Advance(2.0);
    ExpectBehindAndLookingAt(hero, 4.0f);
}

TEST_F(FollowCameraTest, WithoutATargetLeavesTheCameraAlone) {
    Frames(5);
    EXPECT_EQ(Pos(camera), Vector3(3, 2, 1));
    GameObject* hero = world->CreateGameObject("Hero");
    follow->target = hero->transform();
    Frames(1);
    world->Destroy(hero);
    Frames(1);
    const Vector3 left = Pos(camera);
    Frames(5);
    EXPECT_EQ(Pos(camera), left) << "a destroyed target: the camera stays where it was";
}

TEST_F(FollowCameraTest, AWallPullsTheCameraInFrontOfItAndItEasesBackOut) {
    GameObject* hero = StreetHero({0, 0, 0}, true, false);
    // A limb collider round the look point must not count as a wall.
    GameObject* hand = world->CreateGameObject("RightHand", hero->transform());
    hand->transform()->SetLocalPosition({0, 1.4f, -0.2f});
    hand->AddComponent<engine::SphereCollider>()->radius = 0.15f;
    hero->GetComponent<engine::Rigidbody>()->useGravity = false;
    Wall({0, 2, -2.5f}, true);  // a trigger volume is no wall either
    follow->target = hero->transform();
    Frames(2);
    EXPECT_NEAR(Gap(hero), 4.0f, 1e-3f);

    GameObject* wall = Wall({0, 2, -2.0f});
    Frames(1);
    // The ray leaves the look point 12 degrees down; the wall's face is 1.8 m behind along z.
    const float hit = 1.8f / std::cos(12.0f * engine::Mathf::Deg2Rad);
    EXPECT_NEAR(Gap(hero), hit - follow->wallMargin, 0.02f) << "pulled in at once";
    EXPECT_GT(Pos(camera).z, -1.8f) << "in front of the wall";

    world->Destroy(wall);
    Frames(1);
    EXPECT_LT(Gap(hero), 3.0f) << "out again smoothly, not in one jump";
    Advance(2.0);
    EXPECT_NEAR(Gap(hero), 4.0f, 0.01f);
}

TEST_F(FollowCameraTest, TheTeleportSequenceLeavesTheCameraBehindTheHeroWhereHeLands) {
    Ground();
    GameObject* hero = StreetHero({0, 0, 0}, true);
    auto* character = hero->GetComponent<ThirdPersonCharacter>();
    auto* reader = hero->GetComponent<ThirdPersonUserControl>();
    follow->target = hero->transform();
    Frames(10);

    // 1. Camera, controller and reader off; the hero hidden (the manager hid him on start).
    follow->enabled = false;
    character->enabled = false;
    reader->enabled = false;
    hero->SetActive(false);
    const Vector3 cameraAt = Pos(camera);
    Hold("Vertical", 1.0f);
    Advance(2.0);
    EXPECT_EQ(Pos(camera), cameraAt) << "disabled, the camera is left alone";

    // 2. Moved and shown; nothing walks while the two are off.
    hero->transform()->SetPosition({20, 1, -5});
    hero->transform()->SetEulerAngles({0, 90, 0});
    hero->SetActive(true);
    Advance(0.3);
    EXPECT_LT(Flat(Pos(hero) - Vector3{20, 0, -5}).magnitude(), 0.02f);

    // 3. Camera on: behind the hero at once, no swoop across the level.
    follow->enabled = true;
    Frames(1);
    ExpectBehindAndLookingAt(hero, 4.0f);

    // 4. Controller and reader on: the stick held all along walks him, along the camera's view.
    character->enabled = true;
    reader->enabled = true;
    const Vector3 landed = Pos(hero);
    Advance(0.5);
    const Vector3 moved = Flat(Pos(hero) - landed);
    EXPECT_GT(moved.x, 1.5f) << "walks where the camera looks (+x)";
    EXPECT_NEAR(moved.z, 0.0f, 0.05f);
}

}  // namespace
