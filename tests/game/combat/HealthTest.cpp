// Health and damage on the combat fixture: the clamps of the base damage step and its displays, the
// hero's single death with its delayed continue-or-fail decision, and the enemy deaths counted once each,
// the last of the mission revealing the level's next stage.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/HealthManager.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using combat_support::CombatFixture;

// Drives HealthManager and EnemyHealth through ApplyDemage on the world CombatFixture builds, then
// reads back health, widgets, sounds, animator states and the manager's counters. Inputs such as
// health, the preferences and the level's enemy total are written before the call that reads them.
// Effects due later are checked from both sides of their deadline: Advance stops just short of it,
// then steps past it. HealthReadinessTest skips the death and calls the delayed decision itself.
class HealthTest : public CombatFixture {};

// A negative demage heals; expected is both the health left and the percentage shown.
struct DamageCase {
    int start;
    int demage;
    int expected;
};

TEST_F(HealthTest, DamageIsClampedTo0And100AndTheDisplaysFollow) {
    // A bare health component on the hero's HUD widgets.
    auto* hm = world->CreateGameObject("Gauge")->AddComponent<HealthManager>();
    hm->healthbar = gm->playerHealthBar;
    hm->healthPercentageTxt = gm->playerHealthPercentageTxt;
    const DamageCase cases[] = {
        {100, 5, 95},  {3, 5, 0},      {5, 5, 0}, {1, 1000, 0},  // more than is left: exactly 0
        {50, -20, 70}, {90, -30, 100},                           // healing stops at 100
        {0, 5, 0},     {0, -50, 0},                              // at 0 nothing changes
    };
    for (const DamageCase& c : cases) {
        // Written afresh for each case, so none depends on the one before. The widgets do carry
        // over: {0, 5, 0} finds them at 100%, so the displays must be rewritten even when health
        // stays at 0.
        hm->health = c.start;
        hm->ApplyDemage(c.demage);
        EXPECT_EQ(hm->health, c.expected) << c.start << " - " << c.demage;
        EXPECT_EQ(gm->playerHealthPercentageTxt->text, std::to_string(c.expected) + "%");
        // The float divisor matters: 95 / 100 in integers would be 0, not 0.95.
        EXPECT_FLOAT_EQ(gm->playerHealthBar->fillAmount, c.expected / 100.0f);
    }
}

TEST_F(HealthTest, HeroAdoptsTheMissionWidgetsAndTheSelectedHerosName) {
    // Compares the pointers, so an equal-looking copy of the widget would not pass.
    EXPECT_EQ(heroHealth->healthbar.get(), gm->playerHealthBar.get());
    EXPECT_EQ(heroHealth->healthPercentageTxt.get(), gm->playerHealthPercentageTxt.get());
    EXPECT_EQ(gm->playerNameTxt->text, "Bolt");  // "currentSelectedCar" absent reads 0

    engine::Prefs::SetInt("currentSelectedCar", 2);
    // Run again by hand, because the name is looked up in Start and the preference has just
    // changed.
    heroHealth->Start();
    EXPECT_EQ(gm->playerNameTxt->text, "Titan");
}

TEST_F(HealthTest, HeroDiesOnceAndTheDecisionComes2sLater) {
    heroHealth->health = 5;
    heroHealth->ApplyDemage(5);
    EXPECT_EQ(heroHealth->health, 0);
    EXPECT_FALSE(gm->isGame);
    EXPECT_EQ(Plays("playerDeath"), 1);
    EXPECT_TRUE(heroHealth->IsInvoking("levelFaield"));
    // The animator needs a frame to enter the state.
    Frames(1);
    EXPECT_TRUE(heroAnim->CurrentState(0).IsName("Death"));

    heroHealth->ApplyDemage(5);  // a second hit on the fallen hero
    EXPECT_EQ(heroHealth->health, 0);
    EXPECT_EQ(gm->playerHealthPercentageTxt->text, "0%");
    // One frame plus 1.9 s is still short of the 2 s delay; the 0.2 s below crosses it.
    Advance(1.9);
    EXPECT_EQ(Plays("playerDeath"), 1);
    EXPECT_FALSE(gm->levelFailedPanel->activeSelf());
    Advance(0.2);
    EXPECT_TRUE(gm->levelFailedPanel->activeSelf()) << "no ad adapter: the mission fails";
    EXPECT_EQ(Plays("levelFailed"), 1) << "levelFaield ran once";
    // Long enough for a decision queued by the second hit to come due and be heard.
    Advance(3.0);
    EXPECT_EQ(Plays("levelFailed"), 1);
}

struct ReadinessCase {
    const char* label;
    bool adapter;
    bool rewardedLoaded;
    bool offer;
};

// label becomes the test's name suffix, so it must be unique and hold no spaces or punctuation.
class HealthReadinessTest : public CombatFixture, public testing::WithParamInterface<ReadinessCase> {};

TEST_P(HealthReadinessTest, TheContinueIsOfferedOnlyWithARewardedVideoReady) {
    const ReadinessCase& c = GetParam();
    if (c.adapter) {
        auto* vantor = world->CreateGameObject("Vantor")->AddComponent<VantorAds>();
        vantor->enabled = false;  // its network is not wanted here, only its readiness flag
        vantor->isloadedRewardedVideoAd = c.rewardedLoaded;
        // Guards the case itself: if the disabled component had not registered, the result would
        // say nothing about the readiness flag.
        ASSERT_EQ(VantorAds::Instance.get(), vantor);
    }
    // Called directly, without a death or the 2 s wait; exactly one of the two panels must open.
    heroHealth->levelFaield();
    EXPECT_EQ(gm->rewardAdPanel->activeSelf(), c.offer);
    EXPECT_EQ(gm->levelFailedPanel->activeSelf(), !c.offer);
}

INSTANTIATE_TEST_SUITE_P(Health, HealthReadinessTest,
                         testing::Values(ReadinessCase{"NoAdapter", false, false, false},
                                         ReadinessCase{"NothingLoaded", true, false, false},
                                         ReadinessCase{"VideoLoaded", true, true, true}),
                         [](const testing::TestParamInfo<ReadinessCase>& i) { return i.param.label; });

TEST_F(HealthTest, EnemyTakesANameFromTheMissionList) {
    EnemyHealth* thug = HP("Thug");
    // Any name from the list will do, so the test does not depend on which one was picked.
    EXPECT_NE(std::find(gm->enemyNames.begin(), gm->enemyNames.end(), thug->name), gm->enemyNames.end());
    EXPECT_EQ(thug->nameTxt->text, thug->name);
    thug->nameTxt->text = "scribbled";
    thug->ApplyDemage(5);
    EXPECT_EQ(thug->nameTxt->text, thug->name) << "every hit shows the name again";
}

TEST_F(HealthTest, EachEnemyDeathCountsOnceAndTheLastRevealsTheLevelObject) {
    engine::Prefs::SetInt("Level", 6);
    // The total that enemyDied is measured against: one death of 2 must leave the level as it was,
    // the second must change it.
    scene.lm->enemy = 2;
    EnemyHealth* thug = HP("Thug");
    EnemyHealth* brute = HP("Brute");

    thug->health = 5;
    thug->ApplyDemage(5);
    EXPECT_EQ(gm->enemyDied, 1);
    EXPECT_TRUE(Enemy("Thug")->GetComponent<engine::CapsuleCollider>()->isTrigger);
    EXPECT_EQ(Plays("enemyDeath"), 1);
    EXPECT_FALSE(scene.lm->level6Object->activeSelf());
    EXPECT_TRUE(scene.lm->Level6_portal->activeSelf());
    Frames(2);
    EXPECT_TRUE(Anim("Thug")->CurrentState(0).IsName("Death"));

    thug->ApplyDemage(5);  // struck again while dying
    EXPECT_EQ(gm->enemyDied, 1);
    EXPECT_EQ(Plays("enemyDeath"), 1);

    // Far more than is left, yet it still adds just one death.
    brute->ApplyDemage(200);
    EXPECT_EQ(gm->enemyDied, 2);
    EXPECT_TRUE(scene.lm->level6Object->activeSelf());
    EXPECT_FALSE(scene.lm->Level6_portal->activeSelf());

    // The Ref turns false once the object is destroyed, where a raw pointer would dangle. Two
    // frames have passed since the death, so 2.9 s more stays under 3 s and another 0.2 s goes
    // over.
    engine::Ref<engine::GameObject> thugRef = Enemy("Thug");
    Advance(2.9);
    EXPECT_TRUE(thugRef) << "a body lies 3 s";
    Advance(0.2);
    EXPECT_FALSE(thugRef);
}

TEST_F(HealthTest, LastDeathInAnotherLevelRevealsNothing) {
    engine::Prefs::SetInt("Level", 4);
    // With a total of 1 this death is already the last, so only the level number can hold the
    // reveal back.
    scene.lm->enemy = 1;
    HP("Thug")->ApplyDemage(100);
    EXPECT_EQ(gm->enemyDied, 1);
    EXPECT_FALSE(scene.lm->level6Object->activeSelf());
    EXPECT_TRUE(scene.lm->Level6_portal->activeSelf());
}

}  // namespace
