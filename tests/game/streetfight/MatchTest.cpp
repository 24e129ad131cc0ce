// The street-fight match in the fixture scene: the clock, victory and its figures, the rate-us counter,
// two enemies falling in one frame, the first-group hand-off to the arrow and checkpoint, the hero's
// death, health pickups and the hero's shot.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/controllers/FollowCamera.h"
#include "engine/controllers/ThirdPersonCharacter.h"
#include "engine/controllers/ThirdPersonUserControl.h"
#include "engine/core/Template.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/streetfight/PlayerShoot.h"
#include "tests/game/streetfight/StreetFixture.h"

namespace {

using street_support::StreetFixture;

class MatchTest : public StreetFixture {
  protected:
    bool Shown(const char* path) { return Object(path)->activeSelf(); }
    void KillAtOnce(EnemyAI* ai) {
        Set(ai, "enemyHealth", 10);
        ai->Enemydown();
    }
    int Count(const std::string& name) {
        int n = 0;
        world->ForEachObject([&](engine::GameObject* go) { n += go->name() == name; });
        return n;
    }
};

// 120 s: 02:00 all through the introduction; in play it counts down, the tick that brings it to 0
// fails the level, and the next one shows 00:00.
TEST_F(MatchTest, TheClockShowsCountsDownAndFails) {
    Begin(1);
    EXPECT_EQ(gm->txtTime->text, "02:00");
    Advance(4.0);
    EXPECT_EQ(gm->txtTime->text, "02:00");
    EXPECT_EQ(gm->time, 120);
    PlayOn();
    Set(gm, "time", 2);
    Advance(1.0);
    EXPECT_EQ(gm->txtTime->text, "00:02");
    EXPECT_EQ(gm->time, 1);
    Advance(1.0);
    EXPECT_EQ(gm->txtTime->text, "00:01");
    EXPECT_EQ(gm->time, 0);
    EXPECT_FALSE(gm->isGame);
    EXPECT_TRUE(Shown("UI/GameOver"));
    EXPECT_FALSE(Shown("UI/GamePlay"));
    EXPECT_FALSE(GMScript::FollowCam().enabled);
    EXPECT_EQ(Plays("levelFailed"), 1);
    Advance(1.0);
    EXPECT_EQ(gm->txtTime->text, "00:00");
    EXPECT_EQ(Plays("levelFailed"), 1);  // failed once
}

// Winning with 100 s left: 100 points, 300 time bonus, 400 in all, paid into "Cash"; level L's flag is
// "level" + (L - 1).
TEST_F(MatchTest, VictoryPaysTheScoreAndTheTimeBonus) {
    for (int level : {1, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Restart();
        engine::Prefs::SetInt("Cash", 25);
        engine::Prefs::SetInt("showRatePanel", 0);  // each a first win: no rate-us prompt
        Begin(level);
        PlayOn();
        Set(gm, "time", 100);
        gm->noOfDiedEnemy = gm->noOfEnemy;
        Frames(1);
        EXPECT_FALSE(gm->isGame);
        EXPECT_EQ(heroAnim->NextState(0).IsName("victory") || heroAnim->CurrentState(0).IsName("victory"),
                  true);
        EXPECT_FALSE(GMScript::FollowCam().enabled);
        EXPECT_TRUE(Get(gm, "effect").asBool());
        Advance(2.9);
        EXPECT_FALSE(Shown("UI/LevelComplete"));
        Advance(0.2);
        EXPECT_TRUE(Shown("UI/LevelComplete"));
        EXPECT_FALSE(Shown("UI/GamePlay"));
        EXPECT_FALSE(Get(gm, "effect").asBool());
        EXPECT_EQ(gm->levelScoreTxt->text, "100");
        EXPECT_EQ(gm->timeBounesTxt->text, "300");
        EXPECT_EQ(gm->totalScoreTxt->text, "400");
        EXPECT_EQ(engine::Prefs::GetInt("Cash"), 425);
        EXPECT_EQ(engine::Prefs::GetInt("level" + std::to_string(level - 1)), 1);
        EXPECT_EQ(Plays("levelClear"), 1);
        // The clock stood still once the last enemy fell.
        EXPECT_EQ(gm->time, 100);
    }
}

// Every second win asks for a rating instead of the level-complete panel, until the player rated.
TEST_F(MatchTest, TheRateUsPromptComesEverySecondWin) {
    Begin(1);
    gm->levelComplete();
    EXPECT_EQ(engine::Prefs::GetInt("showRatePanel"), 1);
    EXPECT_TRUE(Shown("UI/LevelComplete"));
    EXPECT_FALSE(Shown("UI/RateUs"));

    Object("UI/LevelComplete")->SetActive(false);
    gm->levelComplete();
    EXPECT_EQ(engine::Prefs::GetInt("showRatePanel"), 0);
    EXPECT_TRUE(Shown("UI/RateUs"));
    EXPECT_FALSE(Shown("UI/LevelComplete"));

    gm->rateUsPanel_Function(2);
    EXPECT_EQ(engine::Prefs::GetString("rate"), "yes");
    EXPECT_EQ(engine::Application::lastUrl(), "https://example.org/herocity");
    EXPECT_FALSE(Shown("UI/RateUs"));
    EXPECT_TRUE(Shown("UI/LevelComplete"));

    Object("UI/LevelComplete")->SetActive(false);
    gm->levelComplete();
    gm->levelComplete();
    EXPECT_FALSE(Shown("UI/RateUs"));
    EXPECT_TRUE(Shown("UI/LevelComplete"));
    EXPECT_EQ(engine::Prefs::GetInt("showRatePanel"), 2);
}

TEST_F(MatchTest, TheRateUsLaterButtonLeadsOnWithoutRating) {
    Begin(1);
    Object("UI/RateUs")->SetActive(true);
    gm->rateUsPanel_Function(1);
    EXPECT_FALSE(Shown("UI/RateUs"));
    EXPECT_TRUE(Shown("UI/LevelComplete"));
    EXPECT_EQ(engine::Prefs::GetString("rate"), "");
    EXPECT_EQ(Plays("buttonClick"), 1);
    gm->rateUsPanel_Function(3);  // no such button
    EXPECT_EQ(Plays("buttonClick"), 1);
}

// Level 1 wants 3 falls. With 2 down, both remaining enemies falling in the same frame make it 4: the
// level is still won. The first group (1 fall) is handed to the arrow even though the count jumped past it.
TEST_F(MatchTest, TwoEnemiesFallingInOneFrameStillWin) {
    Begin(1);
    PlayOn();
    gm->noOfDiedEnemy = 2;
    Set(gm, "oneTimeCall", true);
    KillAtOnce(Enemy("1Thug"));
    KillAtOnce(Enemy("2Brute"));
    EXPECT_EQ(gm->noOfDiedEnemy, 4);
    Frames(1);
    EXPECT_FALSE(gm->isGame);
    Advance(3.1);
    EXPECT_TRUE(Shown("UI/LevelComplete"));
}

TEST_F(MatchTest, TheFirstGroupHandsTheArrowItsTarget) {
    Begin(2);  // the arrow after 2 falls
    PlayOn();
    EXPECT_FALSE(Shown("Arrow"));
    KillAtOnce(Enemy("1Thug"));
    Frames(1);
    EXPECT_FALSE(Shown("Arrow"));
    // Both falls in one frame would step over an exact count.
    gm->noOfDiedEnemy = 0;
    KillAtOnce(Enemy("2Brute"));
    gm->noOfDiedEnemy = 3;
    Frames(1);
    EXPECT_TRUE(Shown("Arrow"));
    engine::GameObject* group = Object("Levels/Level1");
    EXPECT_EQ(CheckPointScript::instance->toActive.get(), group);
    EXPECT_EQ(CheckPointScript::instance->target.get(), Object("Levels/Level1/Area2"));
    EXPECT_EQ(CheckPointScript::instance->player.get(), hero);
    EXPECT_EQ(arrowScript::instance->target.get(), Object("Levels/Level1/Area2")->transform());
    Frames(2);
    // It hovers 0.3 along z from the hero at its own height.
    const engine::Vector3 a = Object("Arrow")->transform()->position(), h = hero->transform()->position();
    EXPECT_FLOAT_EQ(a.x, h.x);
    EXPECT_FLOAT_EQ(a.z, h.z + 0.3f);
    EXPECT_FLOAT_EQ(a.y, 2.5f);
}

// A blow shows as "Hit"; the hero's fall: the "Death" state, the controls off, and the level lost 2 s later.
TEST_F(MatchTest, TheHerosDeathFailsTheLevel) {
    Begin(1, 1);
    PlayOn();
    EXPECT_EQ(heroHealth->health, 250);
    heroHealth->TakeDamage(100);
    EXPECT_EQ(heroHealth->health, 150);
    EXPECT_FLOAT_EQ(Object("UI/GamePlay/HeroBar")->GetComponent<engine::Image>()->GetFillAmount(), 0.6f);
    EXPECT_EQ(Object("UI/GamePlay/HeroHealth")->GetComponent<engine::Text>()->text, "150");
    Frames(1);
    EXPECT_TRUE(heroAnim->CurrentState(0).IsName("Hit") || heroAnim->NextState(0).IsName("Hit"));
    // A blow taken while he swings his own does not break his attack.
    hero->GetComponent<engine::ThirdPersonUserControl>()->Attack(0);
    Frames(1);
    heroHealth->TakeDamage(10);
    Frames(6);  // past the fade into the punch
    EXPECT_TRUE(heroAnim->CurrentState(0).IsName("Punching")) << heroAnim->CurrentStateName();
    EXPECT_EQ(heroHealth->health, 140);
    heroHealth->TakeDamage(400);
    EXPECT_EQ(heroHealth->health, 0);
    EXPECT_FALSE(hero->GetComponent<engine::ThirdPersonCharacter>()->enabled);
    EXPECT_FALSE(hero->GetComponent<engine::ThirdPersonUserControl>()->enabled);
    Frames(1);
    EXPECT_TRUE(heroAnim->CurrentState(0).IsName("Death") || heroAnim->NextState(0).IsName("Death"));
    Advance(1.9);
    EXPECT_TRUE(gm->isGame);
    Advance(0.2);
    EXPECT_FALSE(gm->isGame);
    EXPECT_TRUE(Shown("UI/GameOver"));
    EXPECT_EQ(Plays("levelFailed"), 1);
    heroHealth->TakeDamage(10);  // no second fall
    Advance(2.5);
    EXPECT_EQ(Plays("levelFailed"), 1);
}

TEST_F(MatchTest, APickupHealsFiftyUpToFullAndIsGone) {
    Begin(1, 0);
    PlayOn();
    std::string error;
    engine::Template pickup =
        engine::Template::FromAsset(engine::AssetRegistry::Load("Template", "street_pickup", error));
    ASSERT_TRUE(pickup) << error;
    for (const auto& [before, after] : {std::pair{100, 150}, std::pair{180, 200}}) {
        heroHealth->health = before;
        engine::Instantiate(pickup, hero->transform()->position() + engine::Vector3{0.0f, 0.9f, 0.0f},
                            engine::Quaternion::identity());
        Advance(0.1);
        EXPECT_EQ(heroHealth->health, after);
        EXPECT_EQ(Count("street_pickup"), 0);
    }
}

// The shot goes off along the hero's facing from his hand, once a second at most, only in play.
TEST_F(MatchTest, TheHeroShootsOnceASecondInPlay) {
    Begin(1, 0);
    PlayerShoot& shoot = *hero->GetComponent<PlayerShoot>();
    shoot.Fire();  // hidden, before play
    Frames(1);
    EXPECT_EQ(Count("street_projectile"), 0);
    PlayOn();
    hero->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    shoot.Fire();
    shoot.Fire();
    Frames(1);
    EXPECT_EQ(Count("street_projectile"), 1);
    engine::GameObject* shot = nullptr;
    world->ForEachObject([&](engine::GameObject* go) {
        if (go->name() == "street_projectile") shot = go;
    });
    ASSERT_NE(shot, nullptr);
    const engine::Vector3 f = shot->transform()->forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-4f);
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    Advance(1.0);
    engine::TouchControls::PressVirtualKey(engine::KeyCode::E);
    Frames(2);
    EXPECT_EQ(Count("street_projectile"), 2);
}

}  // namespace
