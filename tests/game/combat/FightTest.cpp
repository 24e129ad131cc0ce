// The hero's combat controller and the resolution of its blows, through the real hero and enemy
// controllers of data/anim: combo keys by stage (and their transition guards), target choice by the
// enemies' own distances, the reach of a blow, the knockdown arithmetic and the killing blow.
#include <cmath>

#include "engine/controllers/FlyBehaviour.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TouchControls.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using combat_support::CombatFixture;
using engine::KeyCode;
using engine::TouchControls;

// Adds the shared steps for driving the hero: key presses, waiting for a blend and choosing a
// target. Blows are mostly tested by calling Check4Hit directly, with no key or animation event
// involved.
class FightTest : public CombatFixture {
  protected:
    // Runs a frame after each key, so two keys pressed through this can't land in the same frame.
    // A test that needs that calls PressVirtualKey itself and then steps once.
    void Press(KeyCode key) {
        TouchControls::PressVirtualKey(key);
        Frames(1);
    }
    float HeroYaw() { return hero->transform()->eulerAngles().y; }
    // Runs frames until the hero's base layer is blending out of a state named `state`.
    bool UntilBlendingOutOf(const char* state, int maxFrames = 120) {
        // Looks before stepping, so it returns while the blend is still running and the caller's
        // next frame falls inside it. False means the frames ran out.
        for (int i = 0; i < maxFrames; ++i) {
            if (heroAnim->IsInTransition(0) && heroAnim->CurrentState(0).IsName(state)) return true;
            Frames(1);
        }
        return false;
    }
    // Aims the hero's next blows at `name`, standing `distance` away as far as the blow can tell.
    EnemyAI_2* Target(const char* name, float distance = 1.0f) {
        EnemyAI_2* ai = AI(name);
        // Only the stored distance is written; the enemy's transform stays where it was. The
        // default of 1.0 lies within the 1.2 reach of a blow.
        ai->distance = distance;
        fight->enemy = Enemy(name)->transform();
        return ai;
    }
};

// The key to press twice, and the state expected after each press.
struct ComboCase {
    KeyCode key;
    const char* first;
    const char* second;
};

TEST_F(FightTest, EachKeyStartsItsComboAndChainsIntoTheNextStage) {
    const ComboCase cases[] = {
        {KeyCode::G, "Kick/A", "Kick/B"},
        {KeyCode::H, "Punch/A", "Punch/B"},
        {KeyCode::K, "Strong/A", "Strong/B"},
    };
    for (const ComboCase& c : cases) {
        // Each row starts again from Idle, or the key would act on the stage the previous combo
        // ended in.
        heroAnim->Play("Idle", 0);
        Frames(1);
        Press(c.key);
        Frames(6);  // past the 0.05 s blend
        EXPECT_TRUE(heroAnim->CurrentState(0).IsName(c.first)) << heroAnim->CurrentStatePath(0);
        Press(c.key);  // in "A": the second stage's trigger waits for the exit time
        // Half a second leaves room for stage A to reach its exit time and for the blend into B to
        // finish.
        Frames(30);
        EXPECT_TRUE(heroAnim->CurrentState(0).IsName(c.second)) << heroAnim->CurrentStatePath(0);
    }
}

TEST_F(FightTest, GActsDuringABlendButHDoesNot) {
    Press(KeyCode::G);
    ASSERT_TRUE(UntilBlendingOutOf("A"));
    // Both keys go down before a single frame, so they meet the same blend and differ only in
    // their guard.
    TouchControls::PressVirtualKey(KeyCode::G);
    TouchControls::PressVirtualKey(KeyCode::H);
    Frames(1);
    EXPECT_TRUE(heroAnim->IsTriggerSet("kick2")) << "G has no transition guard";
    EXPECT_FALSE(heroAnim->IsTriggerSet("punch2"));
}

TEST_F(FightTest, MeleeKeyInStageCDoesNothingAndDoesNotTurn) {
    // Sets the thug's distance to 1, close enough to be chosen. Clearing fight->enemy below then
    // makes a target or a turn afterwards proof that the key acted.
    EnemyAI_2* thug = Target("Thug", 1.0f);
    Enemy("Thug")->transform()->SetPosition({1, 0, 0});  // to the hero's right
    fight->enemy = nullptr;
    heroAnim->Play("Kick/C", 0);
    Frames(1);
    float yaw = HeroYaw();
    Press(KeyCode::H);
    EXPECT_FALSE(heroAnim->IsTriggerSet("punch1"));
    EXPECT_FALSE(heroAnim->IsTriggerSet("punch2"));
    EXPECT_FALSE(heroAnim->IsTriggerSet("kickleft"));
    EXPECT_FLOAT_EQ(HeroYaw(), yaw);
    EXPECT_FALSE(fight->enemy);
    (void)thug;
}

// One call of Rotate: what stands around the hero, the attack kind, and whether a target is
// expected. The label becomes part of the test name, so it must be unique and use only letters,
// digits or underscores. The distance is unused when anyEnemy is false.
struct TargetCase {
    const char* label;
    bool anyEnemy;
    float distance;
    bool ranged;
    bool targeted;
};

class FightTargetTest : public FightTest, public testing::WithParamInterface<TargetCase> {};

TEST_P(FightTargetTest, NearestEnemyIsTargetedWithinMeleeReachOrAtAnyRangeForRangedAttacks) {
    const TargetCase& c = GetParam();
    PinHero();
    if (c.anyEnemy) {
        KeepOnly({"Thug", "Brute"});
        // The position gives the direction to turn, while the distance field set next decides who
        // is chosen. An enemy along +X means a yaw of 90.
        Enemy("Thug")->transform()->SetPosition({c.distance, 0, 0});
        AI("Thug")->distance = c.distance;
        // Always 5 farther than the thug, for example 7 against 2, so the thug is the nearest in
        // each row.
        AI("Brute")->distance = c.distance + 5.0f;
    } else {
        KeepOnly({});
    }
    fight->enemy = Enemy("Brute")->transform();  // a stale choice that must be replaced
    float yaw = HeroYaw();
    fight->Rotate(c.ranged);
    if (c.targeted) {
        ASSERT_TRUE(fight->enemy);
        EXPECT_EQ(fight->enemy->gameObject()->name(), "Thug");
        EXPECT_NEAR(HeroYaw(), 90.0f, 0.01f) << "snaps to face the target";
    } else {
        // Finding nobody must also drop the stale Brute, and the hero keeps his heading.
        EXPECT_FALSE(fight->enemy);
        EXPECT_FLOAT_EQ(HeroYaw(), yaw);
    }
}

// Melee range ends just short of 3: 2.0 is targeted and exactly 3.0 is not. The ranged rows accept
// both 3 and 30.
INSTANTIATE_TEST_SUITE_P(Fight, FightTargetTest,
                         testing::Values(TargetCase{"NoEnemyMelee", false, 0, false, false},
                                         TargetCase{"NoEnemyRanged", false, 0, true, false},
                                         TargetCase{"Close", true, 2.0f, false, true},
                                         TargetCase{"Exactly3Melee", true, 3.0f, false, false},
                                         TargetCase{"Exactly3Ranged", true, 3.0f, true, true},
                                         TargetCase{"Far30Melee", true, 30.0f, false, false},
                                         TargetCase{"Far30Ranged", true, 30.0f, true, true}),
                         [](const testing::TestParamInfo<TargetCase>& i) { return i.param.label; });

TEST_F(FightTest, AttackKeyWithNoEnemiesLeavesNoTarget) {
    KeepOnly({});
    fight->enemy = Enemy("Thug")->transform();
    Press(KeyCode::G);
    EXPECT_FALSE(fight->enemy);
}

TEST_F(FightTest, WhileFlyingNoKeyActs) {
    hero->GetComponent<engine::FlyBehaviour>()->TakeOff();
    ASSERT_TRUE(fight->flyBehaviour->flying);
    Frames(1);
    Press(KeyCode::G);
    Press(KeyCode::E);
    Frames(5);
    // The state is checked as well as the triggers, since a trigger already used up by a
    // transition would read as unset.
    EXPECT_TRUE(fight->stateInfo.IsName("Idle"));
    EXPECT_FALSE(heroAnim->IsTriggerSet("kick1"));
    EXPECT_FALSE(heroAnim->IsTriggerSet("eyelaser"));
}

// The distance of a blow, and the health it leaves from 100.
struct ReachCase {
    float distance;
    int health;
};

TEST_F(FightTest, ABlowReachesExactly1Point2) {
    // The limit is inclusive: at 1.2 the blow takes 5 and leaves 95, at 1.21 it misses.
    const ReachCase cases[] = {{1.2f, 95}, {1.21f, 100}};
    for (const ReachCase& c : cases) {
        HP("Thug")->health = 100;
        Target("Thug", c.distance);
        ResetSounds();
        // Counted before the blow and compared as a difference, because a spark from the previous
        // row may still exist.
        int sparks = CountObjects("combat_spark");
        fight->Check4Hit(1);
        EXPECT_EQ(HP("Thug")->health, c.health) << c.distance;
        bool landed = c.health != 100;
        EXPECT_EQ(CountObjects("combat_spark"), sparks + (landed ? 1 : 0));
        EXPECT_EQ(Plays("punchHit1_0"), landed ? 1 : 0);
    }
}

TEST_F(FightTest, BlowOutsideTheTableOrWithoutTargetDoesNothing) {
    Target("Thug");
    // The thug is in reach here, so only the blow number can reject these two calls. The last call
    // has a valid number but no target.
    fight->Check4Hit(8);
    fight->Check4Hit(0);
    fight->enemy = nullptr;
    fight->Check4Hit(1);
    EXPECT_EQ(HP("Thug")->health, 100);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(FightTest, TwoFlinchesThenAMarkingThirdBlowKnocksDownAndTheEnemyStandsUp) {
    EnemyAI_2* thug = Target("Thug");
    fight->Check4Hit(1);
    EXPECT_EQ(HP("Thug")->health, 95);
    Frames(1);
    EXPECT_TRUE(Anim("Thug")->CurrentState(0).IsName("Hit1") || Anim("Thug")->CurrentState(0).IsName("Hit2"));
    fight->Check4Hit(1);
    EXPECT_EQ(HP("Thug")->health, 90);
    EXPECT_EQ(thug->hitRecived, 2);
    // The third blow also marks, which brings the knockdown. Counter, flag, body and agent all
    // change inside this call, before a frame runs.
    fight->Check4Hit(5);
    EXPECT_EQ(HP("Thug")->health, 80) << "85 after the blow, 5 more from the knock-back";
    EXPECT_EQ(thug->hitRecived, 0);
    EXPECT_FALSE(thug->enemyKnockdown);
    EXPECT_NE(Enemy("Thug")->GetComponent<engine::Rigidbody>(), nullptr) << "thrown by a body of its own";
    EXPECT_FALSE(Enemy("Thug")->GetComponent<engine::NavMeshAgent>()->enabled);
    Frames(6);
    std::string fallen = Anim("Thug")->CurrentStateName(0);
    // rfind with position 0 is a prefix test, so any state whose name begins with Died passes.
    EXPECT_TRUE(fallen.rfind("Died", 0) == 0) << fallen;

    // With the 6 frames above this is about 1.9 s after the blow, still lying. The next 0.2 s
    // crosses the moment of standing up.
    Advance(1.8);
    EXPECT_FALSE(Heading(Anim("Thug"), "standingUp", "StandingUp"));
    Advance(0.2);
    EXPECT_TRUE(Heading(Anim("Thug"), "standingUp", "StandingUp"));
    Advance(1.0);
    EXPECT_EQ(Enemy("Thug")->GetComponent<engine::Rigidbody>(), nullptr) << "the push is over";
    EXPECT_TRUE(Enemy("Thug")->GetComponent<engine::NavMeshAgent>()->enabled);
    EXPECT_EQ(HP("Thug")->health, 80);
}

TEST_F(FightTest, NonMarkingThirdBlowFlinchesAndTheNextMarkingBlowKnocksDown) {
    EnemyAI_2* thug = Target("Thug");
    fight->Check4Hit(5);
    fight->Check4Hit(5);
    // The two marks before it came too early in the count and don't carry over: this third blow
    // only flinches, 100 - 3 * 5 = 85.
    fight->Check4Hit(1);
    EXPECT_EQ(HP("Thug")->health, 85);
    EXPECT_EQ(thug->hitRecived, 3);
    EXPECT_FALSE(thug->enemyKnockdown);
    EXPECT_EQ(Enemy("Thug")->GetComponent<engine::Rigidbody>(), nullptr);
    // The count is already 3, so a knockdown needs at least three hits, not exactly three. Health
    // goes 85 - 5 - 5 = 75.
    fight->Check4Hit(7);
    EXPECT_EQ(HP("Thug")->health, 75);
    EXPECT_EQ(thug->hitRecived, 0);
    EXPECT_NE(Enemy("Thug")->GetComponent<engine::Rigidbody>(), nullptr);
}

struct KnockdownHealthCase {
    int health;
    bool knockedDown;
    int after;
};

TEST_F(FightTest, KnockdownNeeds6HealthLeftAfterTheBlow) {
    // 11 - 5 leaves 6, enough for a knockdown, whose extra 5 leaves 1. 10 - 5 leaves 5, which the
    // extra 5 would bring to 0, so it is a flinch.
    const KnockdownHealthCase cases[] = {{11, true, 1}, {10, false, 5}};
    for (const KnockdownHealthCase& c : cases) {
        // A different enemy per row, so the body added by the first knockdown can't be mistaken
        // for one in the second.
        EnemyAI_2* ai = Target(c.health == 11 ? "Thug" : "Brute");
        // Two hits already counted make the next blow the third.
        ai->hitRecived = 2;
        ai->GetComponent<EnemyHealth>()->health = c.health;
        fight->Check4Hit(5);
        EXPECT_EQ(ai->GetComponent<EnemyHealth>()->health, c.after) << c.health;
        EXPECT_EQ(ai->GetComponent<engine::Rigidbody>() != nullptr, c.knockedDown) << c.health;
        EXPECT_EQ(ai->hitRecived, c.knockedDown ? 0 : 3);
    }
}

TEST_F(FightTest, EnemyRigTakes3PerBlow) {
    Target("EnemyRig01");
    fight->Check4Hit(2);
    EXPECT_EQ(HP("EnemyRig01")->health, 97);
}

TEST_F(FightTest, KillingBlowPlaysDeathTwiceSetsDeathAndPushesTheBodyBack) {
    PinHero();
    Target("Thug");
    HP("Thug")->health = 5;
    // Position and facing are taken before the blow, since the push moves the body.
    engine::Vector3 start = Enemy("Thug")->transform()->position();
    engine::Vector3 back = -Enemy("Thug")->transform()->forward();
    fight->Check4Hit(1);
    EXPECT_EQ(HP("Thug")->health, 0);
    EXPECT_EQ(Plays("enemyDeath"), 2) << "once from the health component, once from the reaction";
    std::vector<std::string> sounds = Sounds();
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[2], "punchHit1_0") << "the hit clip after both death clips";
    EXPECT_EQ(sounds[3].rfind("hurt", 0), 0u);
    // The death sound plays twice, but the kill is counted once.
    EXPECT_EQ(gm->enemyDied, 1);
    Frames(3);
    EXPECT_TRUE(Anim("Thug")->CurrentState(0).IsName("Death"));
    Advance(0.4);
    engine::Vector3 moved = Enemy("Thug")->transform()->position() - start;
    EXPECT_GT(engine::Vector3::Dot(moved, back), 0.0f) << "pushed straight backwards";
    EXPECT_EQ(Enemy("Thug")->GetComponent<engine::Rigidbody>(), nullptr) << "the push lasts 0.2 s";
    // A Ref turns false once its object is destroyed, so it can be tested after the removal.
    engine::Ref<engine::GameObject> body = Enemy("Thug");
    Advance(3.0);
    EXPECT_FALSE(body);
}

TEST_F(FightTest, BlowOnAStandingUpEnemyOnlyMarksIt) {
    EnemyAI_2* thug = Target("Thug");
    Anim("Thug")->Play("StandingUp", 0);
    Frames(1);
    Snap(thug);
    int sparks = CountObjects("combat_spark");
    fight->Check4Hit(5);
    EXPECT_EQ(HP("Thug")->health, 100);
    EXPECT_EQ(thug->hitRecived, 0);
    // The mark stays set, as no reaction runs to clear it.
    EXPECT_TRUE(thug->enemyKnockdown);
    EXPECT_EQ(CountObjects("combat_spark"), sparks);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(FightTest, HeroSideReactionKnocksDownWithItsOwnShortPushOrFlinches) {
    // Not started by any clip today; a clip may name it.
    EnemyAI_2* thug = Target("Thug");
    thug->hitRecived = 3;
    thug->enemyKnockdown = true;
    // The coroutine runs up to its first wait at once, so its first effects can be checked without
    // a frame.
    fight->StartCoroutine(fight->CheckForknockdown());
    EXPECT_EQ(thug->hitRecived, 0);
    EXPECT_FALSE(thug->enemyKnockdown);
    EXPECT_EQ(HP("Thug")->health, 100) << "the hero-side push deals no damage";
    EXPECT_NE(Enemy("Thug")->GetComponent<engine::Rigidbody>(), nullptr);
    Advance(1.6);
    EXPECT_EQ(Enemy("Thug")->GetComponent<engine::Rigidbody>(), nullptr) << "removed after 1.5 s";
    Advance(0.5);
    EXPECT_TRUE(Heading(Anim("Thug"), "standingUp", "StandingUp"));

    EnemyAI_2* brute = Target("Brute");
    // Marked, but without the three hits set for the thug: this gives a flinch, and the mark is
    // still cleared.
    brute->enemyKnockdown = true;
    fight->StartCoroutine(fight->CheckForknockdown());
    Frames(1);
    EXPECT_TRUE(Anim("Brute")->CurrentState(0).IsName("Hit1") ||
                Anim("Brute")->CurrentState(0).IsName("Hit2"));
    EXPECT_FALSE(brute->enemyKnockdown);

    HP("EnemyRig01")->health = 0;  // no flinch and no death branch at 0
    Target("EnemyRig01");
    fight->StartCoroutine(fight->CheckForknockdown());
    Frames(1);
    EXPECT_TRUE(Anim("EnemyRig01")->CurrentState(0).IsName("Idle"));
}

TEST_F(FightTest, SlashEventsPlayTheirClips) {
    fight->Play_Slash_B();
    fight->Play_Slash_C();
    fight->Play_Slash_E();
    fight->Play_Slash_G();
    // Comparing the whole list checks the order and that each event plays exactly one clip.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"slash_B", "slash_C", "slash_E", "slash_G"}));
}

}  // namespace
