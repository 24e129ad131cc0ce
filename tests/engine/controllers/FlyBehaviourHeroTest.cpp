// The rescue heroes as their templates build them, flying under a camera that looks down at them as the
// orbit camera does: forward flight holds its height (no drift down to the street and a landing), and
// only the climb and sink keys change it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ControllerTestSupport.h"
#include "engine/core/Template.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/AssetRegistry.h"
#include "game/common/GameTypes.h"

using controllers_test::ControllerFixture;
using engine::FlyBehaviour;
using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;

namespace {

class FlyBehaviourHeroTest : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        RegisterGameTypes();
        engine::SceneLoader::Install(*world, HEROCITY_TEST_DATA_ROOT);
        // A street long enough for 3 s of flight and the way down after.
        GameObject* street = world->CreateGameObject("Street");
        street->transform()->SetPosition({0, -0.5f, 0});
        street->AddComponent<engine::BoxCollider>()->size = {40, 1, 400};
        Camera({20, 0, 0});  // 20 degrees down, as the orbit camera looks at the hero from behind
    }
    GameObject* Spawn(const char* name) {
        std::string error;
        const engine::Template t =
            engine::Template::FromAsset(engine::AssetRegistry::Load("Template", name, error));
        EXPECT_TRUE(error.empty()) << name << ": " << error;
        return t ? engine::Instantiate(t, {0, 0, 0}, engine::Quaternion::identity()) : nullptr;
    }
};

TEST_F(FlyBehaviourHeroTest, ForwardFlightHoldsItsHeightAndOnlyTheKeysClimbOrSink) {
    for (const char* name : {"HeroNova", "HeroVolt", "HeroAtlas", "HeroEmber", "HeroTide"}) {
        SCOPED_TRACE(name);
        GameObject* hero = Spawn(name);
        ASSERT_NE(hero, nullptr);
        auto* fly = hero->GetComponent<FlyBehaviour>();
        ASSERT_NE(fly, nullptr);
        Frames(10);
        fly->TakeOff();
        Advance(fly->takeOffTime + 0.2);  // the take-off lift is over
        ASSERT_TRUE(fly->flying);
        const Vector3 start = Pos(hero);
        EXPECT_GT(start.y, 0.3f) << "off the ground";

        Hold("Vertical", 1.0f);
        float low = start.y, high = start.y;
        for (int frame = 0; frame < 180; ++frame) {  // 3 s
            Frames(1);
            low = std::min(low, Pos(hero).y);
            high = std::max(high, Pos(hero).y);
        }
        EXPECT_TRUE(fly->flying) << "still in the air";
        EXPECT_GT(low, start.y - 0.1f) << "sank while flying forward";
        EXPECT_LT(high, start.y + 0.1f) << "climbed while flying forward";
        EXPECT_GT(Pos(hero).z - start.z, 0.8f * 3.0f * fly->flySpeed) << "flew forward at speed";

        // The keys, while still pushing forward: climb, then sink to a landing.
        float y = Pos(hero).y;
        HoldKey(KeyCode::Space, true);
        Advance(1.0);
        HoldKey(KeyCode::Space, false);
        EXPECT_GT(Pos(hero).y, y + 0.7f * fly->climbSpeed) << "Space climbs";
        HoldKey(KeyCode::LeftControl, true);
        Advance(3.0);
        HoldKey(KeyCode::LeftControl, false);
        EXPECT_FALSE(fly->flying) << "Left Ctrl sinks him down to a landing";
        Hold("Vertical", 0.0f);
        world->Destroy(hero);
        Frames(1);
    }
}

}  // namespace
