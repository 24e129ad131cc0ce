// The hero's ranged attacks: real shots launched from the hero's launch points and flying under physics
// into an enemy (effects spawned, trails left to fade), the three-hit knockdown, hits on a fallen enemy,
// the hero's own body and a dead enemy's trigger capsule that never burst a shot, the launch along the
// point's forward with no target, and the 10 s life of a shot that touches nothing.
#include "engine/render/ParticleSystem.h"
#include "game/combat/BriselProjectileScript.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using combat_support::CombatFixture;
using engine::Vector3;

class ProjectileTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        PinHero();
    }
    // Shots in flight.
    std::vector<BriselProjectileScript*> Shots() {
        std::vector<BriselProjectileScript*> out;
        world->ForEachObject([&](engine::GameObject* go) {
            if (auto* s = go->GetComponent<BriselProjectileScript>()) out.push_back(s);
        });
        return out;
    }
    // The hero aims a ranged attack at the nearest enemy, as the E/R/T keys do.
    void Aim(const char* name, float distance) {
        AI(name)->distance = distance;
        fight->Rotate(true);
        ASSERT_TRUE(fight->enemy);
        ASSERT_EQ(fight->enemy->gameObject()->name(), name);
    }
    int Counter(const char* name) { return Get(AI(name), "attackCounter").asInt(); }
};

TEST_F(ProjectileTest, ShotFliesIntoTheTargetBurstsAndLeavesItsTrailsToFade) {
    KeepOnly({"Thug"});
    Aim("Thug", 5.0f);
    fight->InstantiateObject(2);
    ASSERT_EQ(Shots().size(), 1u);
    Frames(1);  // the shot's Start: its flight effect and muzzle burst
    EXPECT_EQ(CountObjects("combat_flight"), 1);
    Advance(1.0);
    EXPECT_EQ(HP("Thug")->health, 95);
    EXPECT_EQ(Counter("Thug"), 1);
    EXPECT_TRUE(Shots().empty()) << "the shot is gone at its first contact";
    EXPECT_EQ(CountObjects("combat_trail"), 1) << "the named trail was detached and lingers";
    engine::GameObject* smoke = world->FindByPath("SmokeTrail");
    ASSERT_NE(smoke, nullptr) << "every other trail system is detached too";
    EXPECT_EQ(smoke->ParentObject(), nullptr);
    Advance(5.0);
    EXPECT_EQ(CountObjects("SmokeTrail"), 0);
    EXPECT_EQ(CountObjects("combat_flight"), 0);
    EXPECT_EQ(CountObjects("combat_trail"), 0);
}

TEST_F(ProjectileTest, EveryLaunchPointFiresAtTheTarget) {
    KeepOnly({"Thug"});
    for (int attack : {1, 2, 3}) {
        HP("Thug")->health = 100;
        Set(AI("Thug"), "attackCounter", 0);  // no knockdown on the third shot
        Aim("Thug", 5.0f);
        fight->InstantiateObject(attack);
        Advance(1.0);
        EXPECT_EQ(HP("Thug")->health, 95) << attack;
    }
    fight->InstantiateObject(4);
    EXPECT_TRUE(Shots().empty());
}

// An attack object carrying a clip (the laser's zap) has it played on the manager's shared source as it
// leaves; one without a source launches in silence.
TEST_F(ProjectileTest, ALaunchPlaysTheClipItsObjectCarriesOnTheSharedSource) {
    KeepOnly({"Thug"});
    std::string error;
    const engine::Template laser = combat_support::LoadTemplate("combat_laser", error);
    ASSERT_TRUE(laser) << error;
    struct Case {
        const engine::Template* object;
        std::vector<std::string> sounds;
    };
    for (const Case& c : {Case{&laser, {"Zap"}}, Case{&gm->projectile_4, {}}}) {
        gm->laserObj = *c.object;
        Aim("Thug", 5.0f);
        ResetSounds();
        const std::uint64_t mark = engine::AudioLog::LastSeq();
        fight->InstantiateObject(1);
        EXPECT_EQ(Sounds(), c.sounds);
        for (const auto& p : engine::AudioLog::Since(mark)) {
            EXPECT_EQ(p.source, "Mission") << "played on the manager's source";
        }
        Advance(1.0);
        EXPECT_EQ(Plays("Zap"), static_cast<int>(c.sounds.size())) << "once, not again at the burst";
    }
}

TEST_F(ProjectileTest, ThreeHitsFlinchFlinchThenKnockDown) {
    EnemyAI_2* thug = AI("Thug");
    thug->hitRecived = 2;
    thug->ReciveDamageOnFireBall();
    EXPECT_EQ(HP("Thug")->health, 95);
    Frames(1);
    EXPECT_TRUE(Anim("Thug")->CurrentState(0).IsName("Hit1") || Anim("Thug")->CurrentState(0).IsName("Hit2"));
    thug->ReciveDamageOnFireBall();
    EXPECT_EQ(HP("Thug")->health, 90);
    EXPECT_EQ(Counter("Thug"), 2);
    thug->ReciveDamageOnFireBall();
    EXPECT_EQ(HP("Thug")->health, 80) << "the knock-back's 5, then the hit's 5";
    EXPECT_EQ(Counter("Thug"), 0);
    EXPECT_EQ(thug->hitRecived, 0);
    Frames(6);
    EXPECT_TRUE(Anim("Thug")->CurrentStateName(0).rfind("Died", 0) == 0) << Anim("Thug")->CurrentStateName(0);
    Advance(1.8);
    EXPECT_FALSE(Heading(Anim("Thug"), "standingUp", "StandingUp"));
    Advance(0.2);
    EXPECT_TRUE(Heading(Anim("Thug"), "standingUp", "StandingUp"));
}

TEST_F(ProjectileTest, HitOnAFallenEnemyOnlyDamages) {
    EnemyAI_2* thug = AI("Thug");
    for (const char* state : {"Died1", "Died2", "Died3", "StandingUp"}) {
        Anim("Thug")->Play(state, 0);
        Frames(1);
        Snap(thug);
        int health = HP("Thug")->health;
        thug->ReciveDamageOnFireBall();
        EXPECT_EQ(HP("Thug")->health, health - 5) << state;
        EXPECT_EQ(Counter("Thug"), 0) << state;
        EXPECT_TRUE(Anim("Thug")->CurrentState(0).IsName(state)) << "no flinch";
        EXPECT_FALSE(Anim("Thug")->IsInTransition(0));
    }
}

TEST_F(ProjectileTest, ShotTouchingTheHeroDoesNotBurst) {
    KeepOnly({});
    // Fired back at the hero from just in front of it.
    Vector3 h = hero->transform()->position();
    engine::GameObject* shot =
        engine::Instantiate(gm->projectile_4, {h.x, h.y + 1.0f, h.z + 0.8f}, engine::Quaternion::identity());
    shot->GetComponent<engine::Rigidbody>()->velocity = {0, 0, -8};
    int sparks = CountObjects("combat_spark");
    Advance(0.5);
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_FALSE(Shots()[0]->hasCollided);
    EXPECT_EQ(CountObjects("combat_spark"), sparks + 1) << "only the muzzle burst";
}

// Thrown point-blank, a shot meets the enemy in the physics step of the next frame, before its own
// Start has made the flight effect: it still hits and bursts, with no script error.
TEST_F(ProjectileTest, ShotMeetingAnEnemyBeforeItStartedStillHits) {
    KeepOnly({"Thug"});
    Vector3 e = Enemy("Thug")->transform()->position();
    int health = HP("Thug")->health;
    engine::GameObject* shot =
        engine::Instantiate(gm->projectile_4, {e.x, e.y + 1.0f, e.z - 0.45f}, engine::Quaternion::identity());
    shot->GetComponent<engine::Rigidbody>()->velocity = {0, 0, 8};
    Frames(3);
    EXPECT_TRUE(Shots().empty()) << "burst at the first contact";
    EXPECT_EQ(HP("Thug")->health, health - 5);
    EXPECT_EQ(LogLinesWith("BriselProjectileScript"), 0) << LogText();
}

TEST_F(ProjectileTest, DeadEnemysTriggerCapsuleDoesNotStopAShot) {
    KeepOnly({"Thug"});
    Aim("Thug", 5.0f);
    HP("Thug")->ApplyDemage(100);
    ASSERT_TRUE(Enemy("Thug")->GetComponent<engine::CapsuleCollider>()->isTrigger);
    fight->InstantiateObject(2);
    Advance(1.0);
    ASSERT_EQ(Shots().size(), 1u) << "flew through the body";
    EXPECT_FALSE(Shots()[0]->hasCollided);
    EXPECT_GT(Shots()[0]->transform()->position().z, 6.0f);
    EXPECT_EQ(Counter("Thug"), 0);
}

TEST_F(ProjectileTest, WithoutTargetAShotFliesAlongThePointsForwardAndIsGoneAfter10s) {
    KeepOnly({});
    fight->Rotate(true);
    ASSERT_FALSE(fight->enemy);
    fight->projectile_3_Point->SetRotation(engine::Quaternion::Euler({0, 90, 0}));  // facing +X
    fight->InstantiateObject(3);
    Frames(3);
    ASSERT_EQ(Shots().size(), 1u);
    engine::Ref<BriselProjectileScript> shot = Shots()[0];
    Vector3 v = shot->GetComponent<engine::Rigidbody>()->velocity;
    EXPECT_GT(v.magnitude(), 1.0f);
    EXPECT_NEAR(v.normalized().x, 1.0f, 1e-3f);
    Advance(9.8);
    EXPECT_TRUE(shot);
    Advance(0.3);
    EXPECT_FALSE(shot) << "a shot that touches nothing lives 10 s";
}

}  // namespace
