// What the fights show a player, on the combat fixture: the dead fighter's fall and fade inside the 3 s
// before removal, the wind-up cue on an attacking fighter, nameplates that never overlap, and the fight
// camera that frames hero and opponent and hands back to the orbit camera afterwards.
#include <cmath>

#include "engine/controllers/OrbitCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/combat/DeathFade.h"
#include "game/combat/FightCamera.h"
#include "game/combat/NameplateStack.h"
#include "game/combat/StrikeCue.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using combat_support::CombatFixture;

class FightPresentationTest : public CombatFixture {
  protected:
    // A visible body part on a fighter: what the fade acts on.
    engine::MeshRenderer* GiveBody(engine::GameObject* fighter) {
        engine::GameObject* part = world->CreateGameObject("Torso", fighter->transform());
        auto* r = part->AddComponent<engine::MeshRenderer>();
        r->color = {0.2f, 0.2f, 0.25f, 1.0f};
        return r;
    }
};

TEST_F(FightPresentationTest, DeadFighterFallsThenFadesAndGoesAtTheSameTimeAsBefore) {
    KeepOnly({"Thug"});
    engine::MeshRenderer* body = GiveBody(Enemy("Thug"));
    engine::Ref<engine::GameObject> thug = Enemy("Thug");
    HP("Thug")->health = 5;
    HP("Thug")->ApplyDemage(5);
    Frames(1);
    ASSERT_NE(thug->GetComponent<DeathFade>(), nullptr);
    EXPECT_TRUE(Heading(Anim("Thug"), "Death", "Death"));
    // Lying in full colour first: the fall reads before anything fades.
    Frames(60);  // 1 s
    EXPECT_TRUE(Anim("Thug")->CurrentState(0).IsName("Death"));
    EXPECT_FLOAT_EQ(body->color.a, 1.0f);
    EXPECT_FLOAT_EQ(thug->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);  // the plate is gone
    Frames(60);  // 2 s: fading
    EXPECT_GT(body->color.a, 0.0f);
    EXPECT_LT(body->color.a, 1.0f);
    Frames(52);  // 2.87 s: faded out, still there
    ASSERT_TRUE(thug);
    EXPECT_FLOAT_EQ(body->color.a, 0.0f);
    Frames(12);  // past 3 s
    EXPECT_FALSE(thug);
}

TEST_F(FightPresentationTest, StrikeCueShowsOnlyDuringTheWindUp) {
    KeepOnly({"Thug"});
    engine::Animator* anim = Anim("Thug");
    // The fixture's AI stays disabled (no Start), so the cue it would add is added here.
    StrikeCue* cue = Enemy("Thug")->AddComponent<StrikeCue>();
    Frames(2);
    EXPECT_FALSE(cue->shown()) << "standing idle";

    struct Case {
        const char* trigger;
        const char* state;
        StrikeCue::Limb limb;
        float hit;
    };
    const Case cases[] = {{"punch1", "Punch1", StrikeCue::Limb::LeftHand, 0.45f},
                          {"punch2", "Punch2", StrikeCue::Limb::RightHand, 0.45f},
                          {"kick1", "Kick1", StrikeCue::Limb::RightFoot, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        anim->SetTrigger(c.trigger);
        EXPECT_EQ(StrikeCue::Read(*anim).limb, c.limb) << "the trigger waiting is already the wind-up";
        bool sawWindUp = false, sawAfterHit = false;
        for (int i = 0; i < 240; ++i) {
            Frames(1);
            const engine::AnimatorStateInfo s = anim->CurrentState(0);
            if (!s.IsName(c.state) || anim->IsInTransition(0)) continue;
            if (s.normalizedTime < c.hit - 0.02f) {
                sawWindUp = true;
                EXPECT_TRUE(cue->shown()) << s.normalizedTime;
                EXPECT_EQ(StrikeCue::Read(*anim).limb, c.limb);
            } else if (s.normalizedTime > c.hit + 0.02f) {
                sawAfterHit = true;
                EXPECT_FALSE(cue->shown()) << s.normalizedTime;
            }
        }
        EXPECT_TRUE(sawWindUp);
        EXPECT_TRUE(sawAfterHit);
        EXPECT_FALSE(cue->shown()) << "back to idle";
    }
    // A flinch is not a wind-up.
    anim->CrossFade("Hit1", 0.001f);
    Frames(3);
    EXPECT_FALSE(cue->shown());
}

TEST(NameplateStack, NoTwoPlatesOverlapAfterLifting) {
    using Plate = NameplateStack::Plate;
    struct Case {
        const char* what;
        std::vector<Plate> plates;
    };
    const engine::Rect plate{0, 0, 120, 36};
    auto at = [&](float x, float y, float depth) { return Plate{{x, y, plate.width, plate.height}, depth}; };
    const Case cases[] = {
        {"three in a row, one behind the other", {at(600, 300, 4), at(604, 306, 5.5f), at(608, 310, 7)}},
        {"given farthest first", {at(608, 310, 7), at(604, 306, 5.5f), at(600, 300, 4)}},
        {"apart already", {at(100, 300, 4), at(400, 300, 5), at(700, 300, 6)}},
        {"a lifted plate lands on a third", {at(600, 300, 4), at(610, 320, 5), at(560, 262, 6)}},
        {"same depth", {at(600, 300, 5), at(600, 300, 5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> lifts = NameplateStack::Lifts(c.plates, 4.0f);
        ASSERT_EQ(lifts.size(), c.plates.size());
        std::vector<engine::Rect> drawn;
        for (std::size_t i = 0; i < c.plates.size(); ++i) {
            EXPECT_GE(lifts[i], 0.0f) << "plates only go up";
            engine::Rect r = c.plates[i].rect;
            r.y -= lifts[i];
            drawn.push_back(r);
        }
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const engine::Rect &a = drawn[i], &b = drawn[j];
                const bool overlap =
                    a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
                EXPECT_FALSE(overlap) << i << " and " << j;
            }
        // The nearest plate keeps its place.
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < c.plates.size(); ++i)
            if (c.plates[i].depth < c.plates[nearest].depth) nearest = i;
        EXPECT_FLOAT_EQ(lifts[nearest], 0.0f);
    }
}

// Where a point lands in a camera's view: x, y in -1..1 across the screen, z the depth ahead.
engine::Vector3 InView(const engine::Transform& eye, const engine::Vector3& p, float fovDeg, float aspect) {
    const engine::Vector3 d = p - eye.position();
    const float z = engine::Vector3::Dot(d, eye.forward());
    const float t = std::tan(fovDeg * 3.14159265f / 360.0f);
    return {engine::Vector3::Dot(d, eye.right()) / (z * t * aspect), engine::Vector3::Dot(d, eye.up()) / (z * t), z};
}

TEST_F(FightPresentationTest, FightCameraFramesBothThenHandsBackToTheOrbitCamera) {
    KeepOnly({"Thug"});
    PinHero();
    engine::GameObject* cam = world->CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    auto* orbit = cam->AddComponent<engine::OrbitCamera>();
    orbit->target = hero->transform();
    orbit->enabled = true;
    auto* framing = cam->AddComponent<FightCamera>();
    framing->hero = fight;
    hero->transform()->SetPosition({0, 0, 0});
    Enemy("Thug")->transform()->SetPosition({2.0f, 0, 2.0f});  // off to the front right
    Frames(60);
    ASSERT_EQ(framing->target(), Enemy("Thug")->transform());
    EXPECT_FLOAT_EQ(framing->weight(), 1.0f);
    const float aspect = 16.0f / 9.0f;
    const engine::Vector3 heroSeen = InView(*cam->transform(), hero->transform()->position() + engine::Vector3{0, 1, 0},
                                            camera->fieldOfView, aspect);
    const engine::Vector3 thugSeen = InView(
        *cam->transform(), Enemy("Thug")->transform()->position() + engine::Vector3{0, 1, 0}, camera->fieldOfView, aspect);
    for (const engine::Vector3& seen : {heroSeen, thugSeen}) {
        EXPECT_GT(seen.z, 0.0f);
        EXPECT_LT(std::fabs(seen.x), 0.9f);
        EXPECT_LT(std::fabs(seen.y), 0.9f);
    }
    // Side by side: the hero does not stand in front of his opponent.
    EXPECT_GT(std::fabs(heroSeen.x - thugSeen.x), 0.15f);

    // The fight ends: the camera glides back to exactly where the orbit camera puts it.
    HP("Thug")->health = 0;
    Enemy("Thug")->SetActive(false);
    Frames(2);
    EXPECT_GT(framing->weight(), 0.0f) << "no jump back";
    Frames(60);
    EXPECT_FLOAT_EQ(framing->weight(), 0.0f);
    const engine::Vector3 before = cam->transform()->position();
    orbit->Snap();
    EXPECT_LT(engine::Vector3::Distance(before, cam->transform()->position()), 0.05f);
}

}  // namespace
