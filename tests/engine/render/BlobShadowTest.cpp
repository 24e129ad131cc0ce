// Blob shadows: the disc's size and darkness by its owner's height, and on the real characters and
// cars, lying flat on the ground right under their owners wherever those go and however they turn.
#include "engine/render/BlobShadow.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/GameTypes.h"
#include "support/WorldFixture.h"

namespace {

using engine::BlobShadow;
using engine::Vector3;

// Checks the dark disc drawn under characters and cars in two stages. The first test calls
// BlobShadow::Place alone with owner positions and compares the position, size and darkness it
// returns. The second builds owners from the game's templates, runs world frames and inspects the
// child object that carries the disc. The fixture between them registers the game's types and
// installs the data folder before a template is loaded.
TEST(BlobShadowPlacementTest, ShrinksAndFadesWithTheOwnersHeightDownToAFloor) {
    BlobShadow shadow;  // 1 m across, 0.55 dark, faded out at 12 m
    struct Case {
        float ownerY, size, alpha;
    };
    // Height counts from groundY, 0.05. At y 6.05 the owner is 6 m up, half of the 12 m fade: size
    // 1 - 0.5 * 0.5 = 0.75 and darkness 0.55 * (1 - 0.75 * 0.5) = 0.55 * 0.625. From 12 m up both
    // stay at their floor, so y 80 gives the same as y 12.05.
    for (const Case& c : {Case{0.05f, 1.0f, 0.55f}, Case{-3.0f, 1.0f, 0.55f},  // on (or under) the ground
                          Case{6.05f, 0.75f, 0.55f * 0.625f}, Case{12.05f, 0.5f, 0.55f * 0.25f},
                          Case{80.0f, 0.5f, 0.55f * 0.25f}}) {
        const BlobShadow::Placement p = shadow.Place({4.0f, c.ownerY, -7.0f});
        EXPECT_FLOAT_EQ(p.position.x, 4.0f);
        EXPECT_FLOAT_EQ(p.position.y, shadow.groundY) << "owner at y " << c.ownerY;
        EXPECT_FLOAT_EQ(p.position.z, -7.0f);
        EXPECT_NEAR(p.size, c.size, 1e-5f) << "owner at y " << c.ownerY;
        EXPECT_NEAR(p.alpha, c.alpha, 1e-5f) << "owner at y " << c.ownerY;
    }
}

class BlobShadowTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterGameTypes();
        engine::SceneLoader::Install(*world, HEROCITY_TEST_DATA_ROOT);
    }
};

TEST_F(BlobShadowTest, EveryHeroFighterAndCarHasOneFlatOnTheGroundUnderIt) {
    struct Case {
        const char* templateName;
        Vector3 at;
        float heading;
    };
    // The headings differ so that a disc that took on a wrong tilt from its owner would show, and
    // the owner at y 9 must still have its disc at ground level.
    for (const Case& c : {Case{"HeroNova", {3, 0, 5}, 30}, Case{"HeroAtlas", {-20, 9, 40}, 200},  // one flying
                          Case{"Gangster", {7, 0, -3}, 180}, Case{"Sedan", {40, 0, 88}, 90},
                          Case{"SchoolBus", {-60, 0, -22}, 270}}) {
        std::string error;
        const engine::Template t =
            engine::Template::FromAsset(engine::AssetRegistry::Load("Template", c.templateName, error));
        ASSERT_TRUE(error.empty()) << c.templateName << ": " << error;
        engine::GameObject* owner =
            engine::Instantiate(t, c.at, engine::Quaternion::Euler(0, c.heading, 0));
        ASSERT_NE(owner, nullptr) << c.templateName;
        engine::Transform* shadow = owner->transform()->Find("BlobShadow");
        ASSERT_NE(shadow, nullptr) << c.templateName;
        owner->transform()->SetPosition(c.at);  // whatever its body did in the frame
        world->Frame(1.0f / 60.0f);
        owner->transform()->SetPosition(c.at);
        world->Frame(1.0f / 60.0f);
        const Vector3 p = shadow->position();
        // Read after the frame rather than taken from c.at, because the frame may itself have
        // moved the owner.
        const Vector3 o = owner->transform()->position();
        EXPECT_NEAR(p.x, o.x, 1e-3f) << c.templateName;
        EXPECT_NEAR(p.z, o.z, 1e-3f) << c.templateName;
        EXPECT_NEAR(p.y, 0.05f, 1e-3f) << c.templateName;
        // Level: its up is the world's whatever the owner's heading.
        EXPECT_NEAR(shadow->up().y, 1.0f, 1e-4f) << c.templateName;
        auto* r = shadow->gameObject()->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(r, nullptr) << c.templateName;
        EXPECT_EQ(r->pattern, engine::SurfacePattern::Blob) << c.templateName;
        EXPECT_LT(r->color.a, 1.0f) << c.templateName;
        // A collider here would give the disc a part in collisions, although it is only there to
        // be seen.
        EXPECT_FALSE(shadow->gameObject()->GetComponent<engine::Collider>()) << c.templateName;
        world->Destroy(owner);
        world->Frame(1.0f / 60.0f);
    }
}

}  // namespace
