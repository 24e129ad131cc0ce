// The street-fight panels in the fixture scene: pause and resume (enemies frozen and released, the
// listener volume the player chose), the briefing typewriter, the introduction's next button, the fade
// into play and the teleport's timings, and the scene loads behind the loading panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/controllers/FollowCamera.h"
#include "engine/controllers/ThirdPersonCharacter.h"
#include "engine/controllers/ThirdPersonUserControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/cameraRoationScript.h"
#include "tests/game/streetfight/StreetFixture.h"

namespace {

using street_support::StreetFixture;

class PanelsTest : public StreetFixture {
  protected:
    bool Shown(const char* path) { return Object(path)->activeSelf(); }
    engine::NavMeshAgent* Agent(const char* name) { return Enemy(name)->navAgent(); }
};

TEST_F(PanelsTest, PauseFreezesTheEnemiesAndResumeReleasesThem) {
    for (int sound : {0, 1}) {
        SCOPED_TRACE("Sound " + std::to_string(sound));
        Restart();
        engine::Prefs::SetInt("Sound", sound);
        Begin(1);
        PlayOn();
        Advance(0.5);  // the enemies are on their way to the hero
        ASSERT_TRUE(Agent("1Thug")->hasPath());
        const engine::Vector3 goal = Agent("1Thug")->path().back();

        gm->GameplayPanel_Function(0);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.00001f);
        EXPECT_EQ(engine::AudioListener::volume, 0.0f);
        EXPECT_FALSE(gm->isGame);
        EXPECT_FALSE(GMScript::FollowCam().enabled);
        EXPECT_TRUE(Shown("UI/Pause"));
        EXPECT_FALSE(Shown("UI/GamePlay"));
        for (const char* name : {"1Thug", "2Brute"}) {
            EXPECT_FALSE(Agent(name)->hasPath()) << name;
            EXPECT_EQ(Agent(name)->velocity(), engine::Vector3::zero()) << name;
            EXPECT_FALSE(Anim(Enemy(name))->GetBool("walk")) << name;
        }
        EXPECT_EQ(Get(gm, "lastAgentVelocity").asList().size(), 2u);

        gm->PauseMenuPanel_Function(0);
        EXPECT_TRUE(gm->isGame);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
        // Back at the volume the player chose.
        EXPECT_EQ(engine::AudioListener::volume, sound == 1 ? 0.0f : 1.0f);
        EXPECT_TRUE(GMScript::FollowCam().enabled);
        EXPECT_TRUE(Shown("UI/GamePlay"));
        EXPECT_FALSE(Shown("UI/Pause"));
        ASSERT_TRUE(Agent("1Thug")->hasPath());
        EXPECT_LT(engine::Vector3::Distance(Agent("1Thug")->path().back(), goal), 0.5f);
    }
}

TEST_F(PanelsTest, AnUnknownPauseCodeResumesButKeepsThePauseMenu) {
    Begin(1);
    PlayOn();
    gm->GameplayPanel_Function(0);
    gm->PauseMenuPanel_Function(7);
    EXPECT_TRUE(gm->isGame);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(Shown("UI/Pause"));
    EXPECT_FALSE(Shown("UI/GamePlay"));
    gm->GameplayPanel_Function(3);  // only code 0 pauses
    EXPECT_TRUE(gm->isGame);
}

TEST_F(PanelsTest, PausingWithNoEnemyRegisteredFreezesNothing) {
    Begin(1);
    PlayOn();
    Registry().Remove(Object("1Thug"));
    Registry().Remove(Object("2Brute"));
    gm->GameplayPanel_Function(0);
    EXPECT_TRUE(Get(gm, "lastAgentVelocity").asList().empty());
    EXPECT_TRUE(Agent("1Thug")->hasPath());  // not registered: not frozen
    gm->PauseMenuPanel_Function(0);
    EXPECT_TRUE(gm->isGame);
    EXPECT_EQ(LogLinesWith("Error"), 0) << LogText();
}

// One more character every 0.1 s: n characters are all shown after n × 0.1 s. Skipping while typing
// hides the panel at once; the typing goes on behind it until the text is complete.
TEST_F(PanelsTest, TheBriefingIsTypedAndSkipHidesThePanelAtOnce) {
    Begin(3);
    const std::string briefing = gm->mainString;
    const int n = static_cast<int>(briefing.size());
    Frames(2, 0.05f);  // 0.1 s
    EXPECT_EQ(gm->mainTxt->text, briefing.substr(0, 1));
    Frames(2 * 9, 0.05f);  // 1.0 s
    EXPECT_EQ(gm->mainTxt->text, briefing.substr(0, 10));

    gm->IntroductionPanel_function(1);
    EXPECT_FALSE(Shown("UI/Intro"));
    EXPECT_EQ(Plays("skipBtn"), 1);
    Frames(2 * (n - 10) - 1, 0.05f);
    EXPECT_FALSE(Get(gm, "t").asBool());
    EXPECT_EQ(gm->mainTxt->text, briefing.substr(0, n - 1));
    Frames(1, 0.05f);
    EXPECT_TRUE(Get(gm, "t").asBool());
    EXPECT_EQ(gm->mainTxt->text, briefing);
}

TEST_F(PanelsTest, TheNextButtonPagesToTheTwoSpeechLines) {
    Begin(1);
    gm->IntroductionPanel_function(2);
    EXPECT_FALSE(Object("UI/Intro/MainTxt")->activeSelf());
    EXPECT_TRUE(Shown("UI/Intro/ZarekTxt"));
    EXPECT_FALSE(Shown("UI/Intro/VorranTxt"));
    EXPECT_TRUE(Shown("UI/Intro/NextBtn"));
    gm->IntroductionPanel_function(2);
    EXPECT_TRUE(Object("UI/Intro/ZarekTxt")->GetComponent<engine::Animator>()->GetBool("next"));
    EXPECT_TRUE(Shown("UI/Intro/VorranTxt"));
    EXPECT_FALSE(Shown("UI/Intro/NextBtn"));
    gm->IntroductionPanel_function(2);  // nothing more to page to
    EXPECT_TRUE(Shown("UI/Intro/VorranTxt"));
    EXPECT_EQ(Plays("nextBtn"), 3);
    EXPECT_TRUE(Shown("UI/Intro"));
    gm->IntroductionPanel_function(5);
    EXPECT_TRUE(Shown("UI/Intro"));
    EXPECT_EQ(Get(gm, "nextBtnCounter").asInt(), 3);
}

// Skip: black over 1 s, the intro run removed and the follow camera put behind the hero (distance 10)
// in 1 s of black, clear over 1 s, then the teleport.
TEST_F(PanelsTest, TheFadeRemovesTheRunnerAndHandsTheCameraToTheHero) {
    Begin(1);
    Object("Main Camera")->GetComponent<cameraRoationScript>()->enabled = true;
    gm->IntroductionPanel_function(1);
    engine::Image& fade = *Object("UI/Fade")->GetComponent<engine::Image>();
    EXPECT_TRUE(Shown("UI/Fade"));
    Advance(0.5);
    EXPECT_NEAR(fade.color.a, 0.5f, 0.05f);
    Advance(0.6);
    EXPECT_EQ(Object("Runner"), nullptr);
    EXPECT_FALSE(Object("Main Camera")->GetComponent<cameraRoationScript>()->enabled);
    Advance(1.0);
    engine::FollowCamera& follow = GMScript::FollowCam();
    EXPECT_TRUE(follow.enabled);
    EXPECT_EQ(follow.target.get(), hero->transform());
    EXPECT_FLOAT_EQ(follow.defaultDistance, 10.0f);
    Advance(1.1);
    EXPECT_FALSE(Shown("UI/Fade"));
    EXPECT_EQ(world->FindByPath("street_teleport") != nullptr, true);  // the teleport has begun
}

// The hero appears 1 unit above where he stood hidden 4 s after the teleport starts, gets control back
// 1.3 s later, and play starts then (5.3 s).
TEST_F(PanelsTest, TheTeleportTimings) {
    Begin(1);
    const engine::Vector3 start = hero->transform()->position();
    auto* character = hero->GetComponent<engine::ThirdPersonCharacter>();
    auto* control = hero->GetComponent<engine::ThirdPersonUserControl>();
    gm->StartCoroutine(gm->Teleport());
    EXPECT_FALSE(character->enabled);
    EXPECT_FALSE(control->enabled);
    engine::GameObject* fx = Object("street_teleport");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform()->position(), start);
    Advance(1.95);
    EXPECT_FALSE(Object("street_teleport/Second")->activeSelf());
    Advance(0.1);
    EXPECT_TRUE(Object("street_teleport/Second")->activeSelf());
    Advance(1.9);  // 3.95 s
    EXPECT_FALSE(hero->activeSelf());
    Advance(0.1);  // 4.05 s
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_NEAR(hero->transform()->position().y, start.y + 1.0f, 1e-4f);
    EXPECT_FALSE(GMScript::FollowCam().enabled);
    Advance(0.3);  // 4.35 s
    EXPECT_TRUE(GMScript::FollowCam().enabled);
    EXPECT_TRUE(Get(gm, "cameraMove").asBool());
    Advance(0.9);  // 5.25 s
    EXPECT_FALSE(character->enabled);
    EXPECT_FALSE(gm->isGame);
    EXPECT_FALSE(Shown("UI/GamePlay"));
    Advance(0.1);  // 5.35 s
    EXPECT_TRUE(character->enabled);
    EXPECT_TRUE(control->enabled);
    EXPECT_TRUE(Shown("UI/GamePlay"));
    EXPECT_FALSE(Get(gm, "cameraMove").asBool());
    EXPECT_TRUE(gm->isGame);
    EXPECT_TRUE(gm->isStarted);
    EXPECT_FLOAT_EQ(GMScript::FollowCam().defaultDistance, 2.94f);
    for (const char* name : {"1Thug", "2Brute"}) {
        EXPECT_FALSE(Anim(Enemy(name))->GetBool("walk2")) << name;
        EXPECT_FLOAT_EQ(Agent(name)->speed, 3.5f) << name;
    }
    Advance(0.5);
    EXPECT_EQ(Object("street_teleport"), nullptr);
}

// Before the teleport the enemies stroll between the patrol points and do not chase.
TEST_F(PanelsTest, EnemiesPatrolUntilTheHeroArrives) {
    Begin(1);
    for (const char* name : {"1Thug", "2Brute"}) {
        EXPECT_TRUE(Anim(Enemy(name))->GetBool("walk2")) << name;
        EXPECT_FLOAT_EQ(Agent(name)->speed, 1.5f) << name;
        const engine::Vector3 d = Agent(name)->destination();
        EXPECT_TRUE(engine::Vector3::Distance(d, Object("Patrols/PP0")->transform()->position()) < 0.01f ||
                    engine::Vector3::Distance(d, Object("Patrols/PP1")->transform()->position()) < 0.01f)
            << name;
    }
    Advance(2.0);
    EXPECT_EQ(Anim(Enemy("1Thug"))->CurrentStateName(), "walk");
}

// A panel button shows the loading panel, fills the bar and replaces the scene.
TEST_F(PanelsTest, PanelButtonsLoadTheirSceneBehindTheLoadingPanel) {
    Begin(1);
    Object("UI/GameOver")->SetActive(true);
    gm->GameOverPanel_Fucntion(1);
    EXPECT_FALSE(Shown("UI/GameOver"));
    EXPECT_TRUE(Shown("UI/Loading"));
    EXPECT_EQ(Plays("buttonClick"), 1);
    engine::GameObject* oldHero = hero;
    (void)oldHero;
    for (int i = 0; i < 120 && world->loading(); ++i) Frames(1);
    EXPECT_FALSE(world->loading());
    ASSERT_NE(GMScript::instance.get(), nullptr);
    EXPECT_NE(GMScript::instance.get(), gm);  // a fresh manager
}

TEST_F(PanelsTest, LevelCompleteButtonThreeOpensTheShowroom) {
    Begin(1);
    Object("UI/LevelComplete")->SetActive(true);
    gm->LevelCompletePanel_Function(3);
    EXPECT_EQ(engine::Prefs::GetString("Panel"), "carSelection");
    EXPECT_TRUE(Shown("UI/Loading"));
    EXPECT_FALSE(Shown("UI/LevelComplete"));
    gm->LevelCompletePanel_Function(9);
    EXPECT_EQ(Plays("buttonClick"), 1);
}

}  // namespace
