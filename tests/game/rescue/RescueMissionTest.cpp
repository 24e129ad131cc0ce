// The rescue mission manager and its table on a small mission scene (tests/fixtures/scenes/
// rescue_mission.json: three level groups, the panels, the cameras and a hero template with the real
// hero controller), with saved progress in a real store: the ten mission rows, the start wiring, the
// clock, success and failure with their rewards and the rate-us prompt, the one interstitial per scene,
// the pause menu, the panel buttons, the two fades, the control hints and the rewarded continue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/controllers/OrbitCamera.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Tween.h"
#include "game/ads/AdManager.h"
#include "game/combat/PlayerHealth.h"
#include "tests/game/rescue/RescueTestSupport.h"

namespace {

using engine::GameObject;
using engine::Prefs;
using rescuetest::RescueMiniMapProbe;
using rescuetest::RescueTrafficProbe;
using Strings = std::vector<std::string>;

// Each test loads a mission scene, drives the manager through its public calls and button codes,
// and reads panels, texts, sounds and saved values. After LoadMission the scene can still be
// changed before the first frame runs the manager's start, while StartMission returns with the
// start already done. Progress lives in Prefs and the volume and time scale are static, so they
// carry over when a test loads a mission again. Sounds() hands over what was played since its last
// call and empties the list, which is why tests call it once just before the action they check.
class RescueMissionTest : public rescuetest::RescueFixture {
  protected:
    void SetUp() override {
        RescueFixture::SetUp();
        // The rate-us button opens a web page. With launching off, the address can still be read
        // from lastUrl() and no browser starts.
        engine::Application::SetLaunchUrls(false);
    }

    // Play under way: the introduction panel's start button pressed.
    void Play(int level) {
        StartMission(level);
        gm().IntroductionPanel(1);
    }
    // Writes the clock's remaining seconds directly, so that a test need not play through the
    // whole limit.
    void SetTimeLeft(int seconds) {
        std::string error;
        ASSERT_TRUE(gm().type()->FindField("time")->set(&gm(), engine::Value(seconds), error)) << error;
    }
    // Reads a flag of the manager by its reflected name. It suits bool fields only.
    bool Field(const char* name) { return gm().type()->FindField(name)->get(&gm()).asBool(); }
    // The background music sits on the camera object. It is not the manager's own audioSource,
    // which is on the GameManager object.
    engine::AudioSource& Music() { return *Obj("CameraObject")->GetComponent<engine::AudioSource>(); }
};

// ---- the mission table ----

TEST_F(RescueMissionTest, EachLevelGetsItsRowOfTheMissionTable) {
    struct Row {
        int level;
        int time;
        int levelScore;
        int enemy;  // 5: the scene's value, kept
        const char* characterName;
        const char* mainString;
        // Minutes and seconds, two digits each: 135 s is 2 * 60 + 15, so "02:15".
        const char* clock;  // the first tick
    };
    const Row rows[] = {
        {1, 200, 100, 1, "ManAbody", "Kill the Gangster and rescue the man to the hospital.", "03:20"},
        {2, 180, 100, 1, "WomanABody",
         "The girl is kidnapped by the Gangsters, kill the gangster and rescue the girl to her home. \n GOOD "
         "LUCK",
         "03:00"},
        {3, 170, 100, 5, "ManDBody", "Rescue the man injured in fire blast near the gas station.", "02:50"},
        {4, 135, 200, 5, "ManAbody", "Rescue a man Injured in a car accident.", "02:15"},
        {5, 135, 170, 5, "ManDBody", "Rescue the man injured in a fireblast on petrol pump.", "02:15"},
        {6, 150, 100, 2, "WomanABody", "Kill the gangster's and rescue the girl. \n GOOD LUCK", "02:30"},
        {7, 165, 100, 5, "ManDBody", "Rescue the man stuck in a building on fire.", "02:45"},
        {8, 150, 100, 2, "ManAbody", "Kill the gangster's and rescue the man. \n GOOD LUCK", "02:30"},
        {9, 175, 100, 5, "ManAbody", "Rescue the man stuck in a building on fire.", "02:55"},
        {10, 180, 100, 3, "ManAbody", "Kill the gangster's and rescue the man. \n GOOD LUCK", "03:00"},
        // No row: the group and the hero, and the scene's values.
        {11, 99, 7, 5, "ManDBody", "set in the editor", "01:39"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        LoadMission(row.level);
        // The fixture has three groups; the other levels get plain ones with a spawn point.
        for (int n = 4; n <= 11; ++n) {
            // Added in order after the fixture's three, so that level n is found at levels[n - 1].
            GameObject* group = world->CreateGameObject("Level" + std::to_string(n));
            // Switched off like a group that was not chosen. Only the manager's start may switch
            // one on, which the count below relies on.
            group->SetActive(false);
            GameObject* spawn = world->CreateGameObject("Spawn", group->transform());
            // A different x for each group, so a hero put at the wrong group's spawn point is at
            // least 1 m off and fails the distance check.
            spawn->transform()->SetPosition({static_cast<float>(n), 0, 0});
            lm().levels.Add(group);
        }
        // The manager's start runs in this frame: it fills in the mission row, switches the group
        // on, spawns the hero and shows the first tick.
        Frames(1);
        // The limit is checked in both places, since the level manager holds the row and the game
        // manager counts its own copy down.
        EXPECT_EQ(lm().time, row.time);
        EXPECT_EQ(gm().timeLeft(), row.time);
        EXPECT_EQ(lm().levelScore, row.levelScore);
        EXPECT_EQ(lm().enemy, row.enemy);
        EXPECT_EQ(lm().characterName, row.characterName);
        EXPECT_EQ(lm().mainString, row.mainString);
        EXPECT_EQ(TextOf("Canvas/Timer"), row.clock);
        ASSERT_EQ(gm().levelObject, lm().levels[row.level - 1]);
        EXPECT_TRUE(gm().levelObject->activeSelf());
        int active = 0;
        for (const auto& group : lm().levels) active += group->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, 1) << "only the chosen group is switched on";
        // The spawn point is the group's first child, so the order in which children are created
        // matters.
        engine::Transform* spawn = gm().levelObject->transform()->GetChild(0);
        ASSERT_TRUE(gm().player);
        EXPECT_EQ(gm().player->CompareTag("Player"), true);
        EXPECT_NEAR(engine::Vector3::Distance(gm().player->transform()->position(), spawn->position()), 0.0f,
                    0.05f);
    }
}

TEST_F(RescueMissionTest, StartSpawnsTheChosenHeroAtTheSpawnPointAndPointsCamerasAndTrafficAtIt) {
    // The second argument picks the hero, here number 1.
    LoadMission(1, 1);
    GameObject* traffic = world->CreateGameObject("Traffic");
    auto* generator = traffic->AddComponent<RescueTrafficProbe>();
    // Off to begin with, so that being enabled and started once can only come from the manager.
    generator->enabled = false;
    gm().car_Instantiate = generator;
    // The texture is made by hand and given to the manager before its start, which then has to
    // hand this same one to the map camera.
    auto texture = std::make_shared<engine::RenderTexture::Data>();
    texture->name = "MiniMap";
    gm().ManiMapTexture = engine::RenderTexture(texture);
    Frames(1);

    ASSERT_TRUE(gm().player);
    EXPECT_EQ(gm().player->name(), "Hero") << "hero 1's template";
    engine::Transform* spawn = Obj("Levels/Level1/Spawn")->transform();
    EXPECT_NEAR(engine::Vector3::Distance(gm().player->transform()->position(), spawn->position()), 0.0f,
                0.05f);
    // The hero takes the heading of the spawn point as well as its place, here 90 degrees.
    EXPECT_NEAR(gm().player->transform()->eulerAngles().y, 90.0f, 0.01f)
        << "facing the way the spawn point faces";

    EXPECT_TRUE(generator->enabled);
    EXPECT_EQ(generator->starts, 1);
    auto* orbit = Obj("CameraObject")->GetComponent<engine::OrbitCamera>();
    EXPECT_TRUE(orbit->enabled);
    // The orbit camera and the minimap must follow the spawned hero, not the template he was made
    // from. The target can therefore be set only after the spawn.
    EXPECT_EQ(orbit->target.get(), gm().player->transform());
    EXPECT_EQ(Obj("MiniMapCamera")->GetComponent<engine::Camera>()->targetTexture, gm().ManiMapTexture);
    auto* follow = Obj("MiniMapCamera")->GetComponent<RescueMiniMapProbe>();
    EXPECT_TRUE(follow->enabled);
    EXPECT_EQ(follow->MiniMapTarget.get(), gm().player->transform());
    EXPECT_EQ(gm().audioSource.get(), Obj("GameManager")->GetComponent<engine::AudioSource>());
    EXPECT_TRUE(Field("isadshow"));
    EXPECT_TRUE(Music().isPlaying()) << "\"Music\" 0: the background music plays";
    EXPECT_FALSE(Obj("CameraObject")->GetComponent<engine::Camera>()->enabled) << "until play starts";
}

TEST_F(RescueMissionTest, AMissionWithoutTrafficOrMinimapStillStarts) {
    LoadMission(2);
    // No map camera is assigned and car_Instantiate is left unset, so the start has to pass over
    // both.
    gm().MiniMapCamera.reset();
    // The stored switches are reversed: 1 means off and 0, also the value when nothing is saved,
    // means on.
    Prefs::SetInt("Music", 1);
    Prefs::SetInt("Sound", 1);
    Frames(1);
    EXPECT_EQ(TextOf("Canvas/Timer"), "03:00");
    EXPECT_TRUE(Obj("CameraObject")->GetComponent<engine::OrbitCamera>()->enabled);
    // Without the reference nothing enables the follower, although its object is still in the
    // scene.
    EXPECT_FALSE(Obj("MiniMapCamera")->GetComponent<RescueMiniMapProbe>()->enabled);
    EXPECT_FALSE(Music().isPlaying()) << "music switched off";
    EXPECT_EQ(engine::AudioListener::volume, 0.0f) << "sounds switched off";
    // Both parts are optional, so their absence must not be logged as a problem either.
    EXPECT_EQ(LogLinesWith("GameManager"), 0) << LogText();
}

TEST_F(RescueMissionTest, ASecondManagerRemovesItsOwnObjectWithoutPreparingTheLevelAgain) {
    StartMission(1);
    GameObject* copy = world->CreateGameObject("SecondManager");
    copy->AddComponent<GameManager>();
    GameManager* first = GameManager::instance.get();
    // The surplus manager's object is gone after one frame, while the instance still points to the
    // same manager as before it.
    Frames(1);
    EXPECT_EQ(GameManager::instance.get(), first);
    EXPECT_EQ(world->FindByPath("SecondManager"), nullptr);
    // Preparing the level again would have spawned a second object with the Player tag.
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Player").size(), 1u) << "one hero";
}

// ---- start of play ----

TEST_F(RescueMissionTest, StartOfPlaySwapsTheIntroCameraForTheMainOneAndSilencesTheFireLevels) {
    StartMission(3);
    // Empties the list of sounds, so that only those of the button press are compared below.
    Sounds();
    EXPECT_TRUE(Obj("Levels/Level3/Spawn")->activeInHierarchy());
    gm().IntroductionPanel(7);  // not a code of this panel
    EXPECT_FALSE(gm().isGame);

    gm().IntroductionPanel(1);
    EXPECT_EQ(Sounds(), Strings{"Coin once"});
    EXPECT_TRUE(gm().isGame);
    EXPECT_FALSE(Active("Canvas/IntroductionPanel"));
    EXPECT_TRUE(Active("Canvas/GamePlayPanel"));
    EXPECT_TRUE(Obj("CameraObject")->GetComponent<engine::Camera>()->enabled);
    EXPECT_TRUE(Active("Level3Fire"));
    EXPECT_FALSE(Active("Level7Fire"));
    // The silencing covers the source on the group object as well as those deeper down, such as
    // the pump's.
    EXPECT_FALSE(Obj("Levels/Level3")->GetComponent<engine::AudioSource>()->enabled) << "the group itself";
    EXPECT_FALSE(Obj("Levels/Level3/GasStation/Pump")->GetComponent<engine::AudioSource>()->enabled);
    // The intro camera is destroyed, and the frame lets the removal take effect before the lookup
    // by path.
    Frames(1);
    EXPECT_EQ(world->FindByPath("Levels/Level3/IntroCamera"), nullptr) << "the first enabled camera goes";
    // The search passes over cameras that are switched off, so this one is not mistaken for the
    // intro camera.
    EXPECT_NE(world->FindByPath("Levels/Level3/SwitchedOffCamera"), nullptr);
}

TEST_F(RescueMissionTest, OnlyTheFireLevelsRevealTheirObjectAndSilenceTheirGroup) {
    struct Case {
        int level;
        const char* revealed;  // null: nothing
    };
    // Level 5 is also about a fire, but it has no object to reveal and keeps its sounds. The
    // choice goes by level number, not by the kind of mission.
    const Case cases[] = {
        {3, "Level3Fire"}, {5, nullptr}, {7, "Level7Fire"}, {9, "Level9Fire"}, {6, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LoadMission(c.level);
        // Groups 4 to 9: a spawn point, an intro camera and an ambient sound each.
        for (int n = 4; n <= 9; ++n) {
            GameObject* group = world->CreateGameObject("Level" + std::to_string(n));
            group->SetActive(false);
            world->CreateGameObject("Spawn", group->transform());
            // Start of play removes an intro camera from the chosen group, so each added group
            // gets one.
            world->CreateGameObject("IntroCamera", group->transform())->AddComponent<engine::Camera>();
            auto* ambient =
                world->CreateGameObject("Ambient", group->transform())->AddComponent<engine::AudioSource>();
            // Only the enabled flag matters here, so the source need not play.
            ambient->playOnAwake = false;
            lm().levels.Add(group);
        }
        Frames(1);
        gm().IntroductionPanel(1);
        // All three fire objects are checked in every case, so revealing the wrong one or an extra
        // one fails too.
        for (const char* fire : {"Level3Fire", "Level7Fire", "Level9Fire"})
            EXPECT_EQ(Active(fire), c.revealed != nullptr && std::string(fire) == c.revealed) << fire;
        bool anySound = false;
        for (auto* source : gm().levelObject->GetComponentsInChildren<engine::AudioSource>())
            anySound = anySound || source->enabled;
        // One source left enabled is enough to make anySound true. It must be false just where a
        // fire object was revealed.
        EXPECT_EQ(anySound, c.revealed == nullptr);
    }
}

TEST_F(RescueMissionTest, OtherLevelsKeepTheirSoundsWhenPlayStarts) {
    Play(1);
    EXPECT_FALSE(Active("Level3Fire"));
    EXPECT_FALSE(Active("Level7Fire"));
    EXPECT_FALSE(Active("Level9Fire"));
    // Only sources in a fire level's group are switched off. The background music is outside the
    // groups.
    EXPECT_TRUE(Music().enabled);
}

// ---- the clock ----

TEST_F(RescueMissionTest, TheFirstTickShowsTheFullLimitAndTheClockStandsStillUntilPlayStarts) {
    StartMission(1);
    EXPECT_EQ(TextOf("Canvas/Timer"), "03:20");
    // Five seconds in which the clock would tick several times. It must neither count nor change
    // its text before play.
    Advance(5.0);
    EXPECT_EQ(TextOf("Canvas/Timer"), "03:20");
    EXPECT_EQ(gm().timeLeft(), 200);

    // The first tick writes 200 as 03:20 and then lowers it to 199, and the next writes 03:19 and
    // leaves 198. During play the text is thus one second ahead of timeLeft().
    gm().IntroductionPanel(1);
    Advance(1.0);
    EXPECT_EQ(TextOf("Canvas/Timer"), "03:20") << "a tick shows the value before it counts";
    EXPECT_EQ(gm().timeLeft(), 199);
    Advance(1.0);
    EXPECT_EQ(TextOf("Canvas/Timer"), "03:19");
    EXPECT_EQ(gm().timeLeft(), 198);
}

TEST_F(RescueMissionTest, TheTickThatShows0001FailsTheMissionAndEndsTheClock) {
    Play(1);
    // The tick at 2 writes 00:02 and leaves 1, and the next one writes 00:01 and fails the
    // mission. Two seconds are therefore enough to reach the end.
    SetTimeLeft(2);
    Advance(1.0);
    EXPECT_EQ(TextOf("Canvas/Timer"), "00:02");
    EXPECT_TRUE(gm().isGame);
    Sounds();
    Advance(1.0);
    EXPECT_EQ(TextOf("Canvas/Timer"), "00:01");
    EXPECT_TRUE(Active("Canvas/TimeUp"));
    EXPECT_TRUE(Active("Canvas/LevelFailedPanel"));
    EXPECT_FALSE(Active("Canvas/GamePlayPanel"));
    EXPECT_FALSE(gm().isGame);
    // The repeating call itself is cancelled. Clearing isGame alone would leave it scheduled.
    EXPECT_FALSE(gm().IsInvoking("time_Fucntion"));
    EXPECT_EQ(Sounds(), Strings{"Kick once"});
    Advance(3.0);
    EXPECT_EQ(TextOf("Canvas/Timer"), "00:01") << "00:00 is never shown";
}

// ---- success, failure, rewards ----

TEST_F(RescueMissionTest, LevelThreeCompletedWithHundredSecondsLeftPaysAndMarksIt) {
    // Some cash beforehand shows that the reward is added and does not replace it: 50 + 100 = 150.
    Prefs::SetInt("Cash", 50);
    Play(3);
    SetTimeLeft(100);
    Sounds();
    gm().LevelComplete();
    EXPECT_EQ(Sounds(), Strings{"Punch once"});
    EXPECT_FALSE(gm().isGame);
    EXPECT_FALSE(Active("Canvas/GamePlayPanel"));
    EXPECT_TRUE(Active("Canvas/LevelCompletePanel"));
    EXPECT_EQ(TextOf("Canvas/LevelScore"), "100");
    // Time taken is the limit less what is left: 170 - 100 = 70 s, shown as 01:10.
    EXPECT_EQ(TextOf("Canvas/TimeTaken"), "01:10");
    EXPECT_EQ(Prefs::GetInt("Cash"), 150);
    // The completion keys count from zero, so level 3 is saved as "level2". A "level3" key would
    // mark the fourth level.
    EXPECT_EQ(Prefs::GetInt("level2"), 1);
    EXPECT_FALSE(Prefs::HasKey("level3"));
    EXPECT_EQ(Prefs::GetInt("Level"), 3) << "the level number stays";

    // The first call cleared isGame, and a success counts only while it is set. Without that check
    // the reward would be paid twice.
    gm().LevelComplete();  // the mission is over: nothing more
    EXPECT_EQ(Prefs::GetInt("Cash"), 150);
}

TEST_F(RescueMissionTest, ASuccessAfterAFailureIsIgnored) {
    Play(1);
    // Failure clears isGame, so the success that follows finds no mission under way and neither
    // pays nor marks the level.
    gm().LevelFailed();
    gm().LevelComplete();
    EXPECT_EQ(Prefs::GetInt("Cash"), 0);
    EXPECT_FALSE(Prefs::HasKey("level0"));
    EXPECT_FALSE(Active("Canvas/LevelCompletePanel"));
    EXPECT_TRUE(Active("Canvas/LevelFailedPanel"));
}

TEST_F(RescueMissionTest, RateUsShowsOnEverySecondSuccessUntilThePlayerRates) {
    // Panels after each success: "complete" or "rate".
    auto succeed = [&]() {
        Play(1);
        gm().LevelComplete();
        if (Active("Canvas/RateUsPanel")) {
            EXPECT_FALSE(Active("Canvas/LevelCompletePanel"));
            return std::string("rate");
        }
        EXPECT_TRUE(Active("Canvas/LevelCompletePanel"));
        return std::string("complete");
    };
    EXPECT_EQ(succeed(), "complete");
    // The "rate" counter decides: a success that finds 0 stores 1 and shows the success panel, and
    // one that finds 1 shows the prompt and puts it back to 0.
    EXPECT_EQ(Prefs::GetInt("rate"), 1);
    EXPECT_EQ(succeed(), "rate");
    EXPECT_EQ(Prefs::GetInt("rate"), 0);
    // "Later" leaves "ratedone" unset, so the counting goes on and the prompt returns after two
    // more successes.
    gm().RateUsPanel(2);  // later
    EXPECT_FALSE(Active("Canvas/RateUsPanel"));
    EXPECT_TRUE(Active("Canvas/LevelCompletePanel"));
    EXPECT_FALSE(Prefs::HasKey("ratedone"));

    EXPECT_EQ(succeed(), "complete");
    EXPECT_EQ(succeed(), "rate");
    gm().RateUsPanel(1);  // rate now
    EXPECT_EQ(engine::Application::lastUrl(), "https://apps.example.com/hero-city");
    EXPECT_TRUE(Active("Canvas/LevelCompletePanel"));
    // Once this is set, successes skip both the prompt and the counter.
    EXPECT_EQ(Prefs::GetInt("ratedone"), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(succeed(), "complete");
    EXPECT_EQ(Prefs::GetInt("rate"), 0) << "no more counting";
    // Eight successes in all, 2 + 2 + 4, at 100 each. The prompt does not cost the player the
    // reward.
    EXPECT_EQ(Prefs::GetInt("Cash"), 800);
}

TEST_F(RescueMissionTest, ARateCounterStoredAsTextCountsFromZero) {
    // The text cannot be read as a number, so the counter starts at 0 and this success stores 1.
    Prefs::SetString("rate", "yes");  // the street-fight scene's use of the key
    Play(1);
    gm().LevelComplete();
    EXPECT_TRUE(Active("Canvas/LevelCompletePanel"));
    EXPECT_EQ(Prefs::GetInt("rate"), 1);
}

TEST_F(RescueMissionTest, OnlyTheFirstEndOfMissionEventAsksForAnInterstitial) {
    LoadMission(1);
    // The ads are added before the first frame, so that they are set up and loaded by the time the
    // mission ends.
    AddAds();
    Frames(3);  // the adapters start and their ads load
    gm().IntroductionPanel(1);
    ASSERT_EQ(FullScreenAdsShown(), 0);

    gm().LevelFailed();
    EXPECT_EQ(FullScreenAdsShown(), 1);
    // The flag means that this scene may still ask for an interstitial. It is true after the
    // start, and the first request clears it.
    EXPECT_FALSE(Field("isadshow"));
    // The first ad has to be closed first. While it is open, a second one might be held back for
    // that reason and not because of the flag.
    EndShownAds(engine::AdOutcome::Complete);
    Frames(3);           // closed, and the next ones loaded
    gm().LevelFailed();  // e.g. the continue skipped after the clock ran out
    EXPECT_EQ(FullScreenAdsShown(), 1);
    EXPECT_TRUE(Active("Canvas/LevelFailedPanel"));

    // Asks the ad manager directly, past the game manager's flag. The count rising to 2 proves
    // that the unchanged 1 above was not for want of a loaded ad.
    AdManager::Instance->Intrestitial_Vantor_First();  // an ad was there to show
    EXPECT_EQ(FullScreenAdsShown(), 2);
}

TEST_F(RescueMissionTest, ASuccessAsksForTheInterstitialButTheRateUsPromptDoesNot) {
    // One success is already counted, so this one brings up the prompt.
    Prefs::SetInt("rate", 1);
    LoadMission(1);
    AddAds();
    Frames(3);
    gm().IntroductionPanel(1);
    gm().LevelComplete();
    EXPECT_TRUE(Active("Canvas/RateUsPanel"));
    EXPECT_EQ(FullScreenAdsShown(), 0);
    // The prompt leaves the one request unused, so it is still there for a later end of the
    // mission.
    EXPECT_TRUE(Field("isadshow"));

    // The success cleared isGame, so it is set by hand to stand for play going on.
    gm().isGame = true;  // a later end in the same scene may still ask once
    gm().LevelFailed();
    EXPECT_EQ(FullScreenAdsShown(), 1);
}

// ---- pause menu ----

TEST_F(RescueMissionTest, PauseFreezesTheClockTheFadesTheHintsAndTheCountdown) {
    Play(1);
    // One frame of stick movement is enough to schedule the hiding of the stick hint. The axis is
    // then released so that it does not go on driving the hero.
    engine::TouchControls::SetVirtualAxis("Horizontal", 1.0f);
    Frames(1);
    engine::TouchControls::SetVirtualAxis("Horizontal", 0.0f);
    ASSERT_TRUE(gm().IsInvoking("HideJoyStickHandImage"));
    // Together with the clock and the hint, the fade and the countdown put four timed things under
    // way before the pause.
    gm().StartPadeEffect(Obj("Levels/Level1/Victim"));
    gm().ShowRewardedAdPanel();
    Frames(10);
    const float alpha = FadeAlpha();
    const int left = gm().timeLeft();
    const std::string countdown = TextOf("Canvas/RewardAdPanel/Countdown");
    EXPECT_EQ(countdown, "00 : 05");

    // Code 1 of the play panel is the pause button.
    gm().GamePlayPanel(1);
    EXPECT_TRUE(Active("Canvas/PausePanel"));
    EXPECT_FALSE(Active("Canvas/GamePlayPanel"));
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    EXPECT_FALSE(gm().isGame);
    EXPECT_FALSE(Music().isPlaying());
    // Longer than any of the four would need. If the countdown ran on during the pause, its five
    // seconds would end and the mission would fail.
    Advance(10.0);
    EXPECT_EQ(gm().timeLeft(), left);
    EXPECT_EQ(FadeAlpha(), alpha);
    EXPECT_TRUE(Active("Canvas/JoyStickHand"));
    EXPECT_EQ(TextOf("Canvas/RewardAdPanel/Countdown"), countdown);
    EXPECT_FALSE(Active("Canvas/LevelFailedPanel"));

    gm().PausePanel(1);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);
    EXPECT_TRUE(gm().isGame);
    // This flag is true after resuming, so it must not be read as "paused at this moment". isGame
    // and the time scale tell that.
    EXPECT_TRUE(Field("isPassued"));
    EXPECT_FALSE(Active("Canvas/PausePanel"));
    EXPECT_TRUE(Active("Canvas/GamePlayPanel"));
    EXPECT_TRUE(Music().isPlaying());
    // Enough for one clock tick and for the second the hint takes to go. It proves that the timers
    // were held and not cancelled.
    Advance(1.5);
    EXPECT_LT(gm().timeLeft(), left);
    EXPECT_FALSE(Active("Canvas/JoyStickHand"));
    EXPECT_GT(FadeAlpha(), alpha);
}

TEST_F(RescueMissionTest, ResumeKeepsTheSoundsTheWayThePlayerSetThem) {
    struct Case {
        int sound;
        float volume;  // after resuming
    };
    // "Sound" 1 means the player switched sounds off: resuming must not bring them back.
    for (const Case c : {Case{0, 1.0f}, Case{1, 0.0f}}) {
        SCOPED_TRACE("Sound " + std::to_string(c.sound));
        Prefs::SetInt("Sound", c.sound);
        // The volume is static and the round before may have left it at 0, so each round begins
        // from full.
        engine::AudioListener::volume = 1.0f;
        Play(1);
        gm().GamePlayPanel(1);
        // Pausing sets the volume to 0 in both cases. Resuming therefore has to go by the saved
        // setting and cannot simply put back 1.
        gm().PausePanel(1);
        EXPECT_EQ(engine::AudioListener::volume, c.volume);
        EXPECT_TRUE(gm().isGame);
    }
}

TEST_F(RescueMissionTest, RestartAndMenuFromThePauseMenuLoadTheirSceneAtFullSpeed) {
    struct Case {
        int button;
        int scene;
        int sound;
        float volume;
    };
    // Button 2 restarts the mission, which is scene 1, and button 3 goes to the menu, scene 0.
    // Each runs with sounds on and off.
    const Case cases[] = {{2, 1, 0, 1.0f}, {2, 1, 1, 0.0f}, {3, 0, 0, 1.0f}, {3, 0, 1, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button) + ", Sound " + std::to_string(c.sound));
        Prefs::SetInt("Sound", c.sound);
        engine::AudioListener::volume = 1.0f;
        Play(2);
        // Kept only to be compared with the new manager's address. The old one goes with its
        // scene, so it must not be used after the load.
        GameManager* before = GameManager::instance.get();
        gm().GamePlayPanel(1);
        Sounds();
        gm().PausePanel(c.button);
        EXPECT_EQ(Sounds(), Strings{"Coin once"});
        // The time scale is static, so a 0 left over from the pause would freeze the scene loaded
        // next.
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        EXPECT_FALSE(Active("Canvas/PausePanel"));
        EXPECT_TRUE(Active("Canvas/LoadingPanel"));
        // The scene change is not immediate, so a few frames pass before the new scene is checked.
        Frames(5);
        EXPECT_EQ(world->activeScene().buildIndex(), c.scene);
        EXPECT_EQ(engine::AudioListener::volume, c.volume);
        if (c.scene == 1) {
            ASSERT_TRUE(GameManager::instance);
            EXPECT_NE(GameManager::instance.get(), before);
            EXPECT_EQ(Prefs::GetInt("Level"), 2);
        } else {
            // The menu scene has no mission manager, and the reference to the old one reads as
            // empty once that is gone.
            EXPECT_FALSE(GameManager::instance);
        }
    }
}

TEST_F(RescueMissionTest, APauseMenuCodeOutsideTheTableDoesNothing) {
    Play(1);
    gm().GamePlayPanel(1);
    Sounds();
    // An unknown code must not even click, and the game stays paused with its menu open.
    gm().PausePanel(4);
    EXPECT_EQ(Sounds(), Strings{});
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(Active("Canvas/PausePanel"));
}

// ---- success and failure panels ----

TEST_F(RescueMissionTest, SuccessAndFailurePanelButtonsLeaveThroughTheLoadingPanel) {
    struct Case {
        bool success;  // which panel
        int button;
        int scene;  // -1: stays
        // The saved "Panel" value after the press. Only button 3 on the success panel sets one,
        // before it loads scene 0.
        const char* panelKey;
        Strings sounds;
    };
    const Case cases[] = {
        {true, 1, 0, "", {"Coin", "Coin once"}},
        {true, 2, 1, "", {"Coin", "Coin once"}},
        {true, 3, 0, "carSelection", {"Coin", "Coin once"}},
        {true, 5, -1, "", {"Coin"}},
        {false, 1, 0, "", {"Coin", "Coin once"}},
        {false, 2, 1, "", {"Coin", "Coin once"}},
        {false, 3, -1, "", {"Coin"}},
    };
    Prefs::SetInt("ratedone", 1);  // every success shows the success panel
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.success ? "success" : "failure") + " button " + std::to_string(c.button));
        // Cleared each round, because the "carSelection" saved in one case would otherwise still
        // be there in the next.
        Prefs::SetString("Panel", "");
        Play(1);
        std::string panel = c.success ? "Canvas/LevelCompletePanel" : "Canvas/LevelFailedPanel";
        if (c.success)
            gm().LevelComplete();
        else
            gm().LevelFailed();
        // Drops the sound of the success or failure itself, which would otherwise come before
        // those of the button.
        Sounds();
        if (c.success)
            gm().LevelCompletePanel(c.button);
        else
            gm().LevelFailedPanel(c.button);
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_EQ(Prefs::GetString("Panel"), c.panelKey);
        // An unknown code here still plays "Coin" but leaves the panel open and loads nothing. The
        // pause menu differs: there it makes no sound.
        if (c.scene < 0) {
            EXPECT_TRUE(Active(panel));
            EXPECT_FALSE(Active("Canvas/LoadingPanel"));
            continue;
        }
        EXPECT_FALSE(Active(panel));
        EXPECT_TRUE(Active("Canvas/LoadingPanel"));
        Frames(5);
        EXPECT_EQ(world->activeScene().buildIndex(), c.scene);
    }
}

// ---- the fades ----

TEST_F(RescueMissionTest, PickUpFadeGoesBlackPutsTheVictimOnTheHeroOpensTheDeliveryAndFadesBack) {
    constexpr float kDt = 0.25f;  // the fade moves a quarter per frame
    Play(1);
    Frames(1, kDt);
    Sounds();
    GameObject* lying = Obj("Levels/Level1/Victim");
    gm().StartPadeEffect(lying);
    EXPECT_TRUE(Active("Canvas/Fade"));
    EXPECT_EQ(FadeAlpha(), 0.0f);

    std::vector<float> fadeIn;
    // Each alpha is read before its frame runs, and the loop ends when the lying victim is
    // switched off. The limit of 10 frames keeps a fade that never finishes from hanging the test.
    for (int frame = 0; frame < 10 && lying->activeSelf(); ++frame) {
        EXPECT_FALSE(Victim("ManAbody")->activeSelf()) << "nothing changes before the screen is black";
        fadeIn.push_back(FadeAlpha());
        Frames(1, kDt);
    }
    // Fully black is read once before the swap, so the victim changes place in the frame after
    // alpha reaches 1 and the player cannot see it.
    EXPECT_EQ(fadeIn, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_FALSE(lying->activeSelf());
    EXPECT_TRUE(Victim("ManAbody")->activeSelf()) << "level 1 carries ManAbody";
    EXPECT_FALSE(Victim("ManDBody")->activeSelf());
    // "leftUp" is the animator flag for carrying the victim. The delivery fade clears it again.
    EXPECT_TRUE(gm().player->GetComponent<engine::Animator>()->GetBool("leftUp"));
    EXPECT_TRUE(Active("Levels/Level1/LastObject"));
    EXPECT_EQ(Sounds(), Strings{});

    // Black for 1 s, then the alert and the fade back.
    std::vector<float> black;
    // The alert marks the end of the black pause. Sounds() empties the list at each check, so the
    // alert is used up here.
    while (Sounds().empty() && black.size() < 10) {
        black.push_back(FadeAlpha());
        Frames(1, kDt);
    }
    EXPECT_EQ(black, (std::vector<float>(black.size(), 1.0f)));
    // One second at 0.25 s a frame is at least 4 frames. The exact number is left open, so the
    // line above compares against as many ones as were recorded.
    EXPECT_GE(black.size(), 4u);
    std::vector<float> fadeOut;
    for (int frame = 0; frame < 10 && Active("Canvas/Fade"); ++frame) {
        fadeOut.push_back(FadeAlpha());
        Frames(1, kDt);
    }
    // The fade image is still on at alpha 0 and is switched off one frame later, so 0 is part of
    // the list.
    EXPECT_EQ(fadeOut, (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_FALSE(Active("Canvas/Fade"));
    EXPECT_TRUE(gm().isGame) << "play went on underneath";
}

TEST_F(RescueMissionTest, DeliveryFadeTakesTheVictimOffTheHeroAndEndsInSuccess) {
    Play(2);
    // Sets by hand what the pick-up fade would have left behind: the victim on the hero and the
    // carrying pose.
    Victim("WomanABody")->SetActive(true);
    gm().player->GetComponent<engine::Animator>()->SetBool("leftUp", true);
    gm().StartLevelCompletePadeEffect();
    // The fade takes about 1 s to go black, 1 s of black and 1 s back. The checks at 1.5, 2.5 and
    // 3.5 s fall in the black part, in the fade back and after the end.
    Advance(1.5);
    EXPECT_FALSE(Victim("WomanABody")->activeSelf());
    EXPECT_FALSE(gm().player->GetComponent<engine::Animator>()->GetBool("leftUp"));
    EXPECT_FALSE(Active("Canvas/LevelCompletePanel"));
    Advance(1.0);
    EXPECT_FALSE(Active("Canvas/LevelCompletePanel")) << "still fading back";
    Advance(1.0);
    EXPECT_FALSE(Active("Canvas/Fade"));
    EXPECT_TRUE(Active("Canvas/LevelCompletePanel"));
    EXPECT_EQ(Prefs::GetInt("Cash"), 100);
    // Level 2 is saved under "level1", as these keys count from zero.
    EXPECT_EQ(Prefs::GetInt("level1"), 1);
}

TEST_F(RescueMissionTest, AHeroWhoDiesDuringTheDeliveryFadeGetsNoSuccess) {
    Play(1);
    gm().StartLevelCompletePadeEffect();
    Advance(1.5);
    // The full 100 points kill the hero while the screen is black, and his death clears isGame.
    // The fade still runs to its end, but its success call then finds no mission under way.
    gm().player->GetComponent<PlayerHealth>()->ApplyDemage(100);
    EXPECT_FALSE(gm().isGame);
    Advance(3.0);
    EXPECT_FALSE(Active("Canvas/Fade"));
    EXPECT_FALSE(Active("Canvas/LevelCompletePanel"));
    EXPECT_EQ(Prefs::GetInt("Cash"), 0);
    EXPECT_FALSE(Prefs::HasKey("level0"));
}

// ---- control hints ----

TEST_F(RescueMissionTest, StickThenCameraThenFlyHints) {
    Play(1);
    Advance(2.0);
    EXPECT_TRUE(Active("Canvas/JoyStickHand")) << "no movement yet";
    // A negative half push also counts as movement. One frame of it schedules the hiding, which
    // comes 1 s later: still shown after 0.9 s, gone after 1.1 s.
    engine::TouchControls::SetVirtualAxis("Vertical", -0.5f);
    Frames(1);
    engine::TouchControls::SetVirtualAxis("Vertical", 0.0f);
    Advance(0.9);
    EXPECT_TRUE(Active("Canvas/JoyStickHand"));
    Advance(0.2);
    EXPECT_FALSE(Active("Canvas/JoyStickHand"));
    EXPECT_TRUE(Active("Canvas/TrackPadHand")) << "the camera hint follows";

    engine::TouchControls::SetVirtualAxis("Horizontal", 1.0f);  // more movement: once is enough
    Frames(1);
    engine::TouchControls::SetVirtualAxis("Horizontal", 0.0f);
    // The stick hint reacts to the first movement only, so nothing new is scheduled and the camera
    // hint is not disturbed.
    EXPECT_FALSE(gm().IsInvoking("HideJoyStickHandImage"));

    // The camera hint is up by now, so a drag counts and hides it after the same second.
    engine::TouchControls::SetVirtualAxis("Mouse X", 3.0f);
    Frames(1);
    engine::TouchControls::SetVirtualAxis("Mouse X", 0.0f);
    Advance(1.1);
    EXPECT_FALSE(Active("Canvas/TrackPadHand"));

    // The fly hint comes 2 s after this call, so it is checked at 1.9 s and at 2.1 s.
    gm().SetActiveHandImage();
    Advance(1.9);
    EXPECT_FALSE(Active("Canvas/FlyHand"));
    Advance(0.2);
    EXPECT_TRUE(Active("Canvas/FlyHand"));
}

TEST_F(RescueMissionTest, CameraDragBeforeItsHintShowsSchedulesNothing) {
    Play(1);
    // Only the stick hint is up at this point. A hide scheduled now could run out before the
    // camera hint had been seen at all.
    engine::TouchControls::SetVirtualAxis("Mouse Y", 2.0f);
    Frames(1);
    engine::TouchControls::SetVirtualAxis("Mouse Y", 0.0f);
    EXPECT_FALSE(gm().IsInvoking("HideTrackPadeHand")) << "the camera hint is not up yet";
}

// ---- the rewarded continue ----

TEST_F(RescueMissionTest, ContinueGrantedRestoresFiftyHealthAndPlay) {
    Play(1);
    // The stick is used first, so that the once-only hint has been spent before the continue is
    // granted.
    engine::TouchControls::SetVirtualAxis("Horizontal", 1.0f);
    Frames(1);
    engine::TouchControls::SetVirtualAxis("Horizontal", 0.0f);
    auto* health = gm().player->GetComponent<PlayerHealth>();
    // Death ends play but leaves the hero object in place, so the same health component can be
    // refilled below.
    health->ApplyDemage(100);
    ASSERT_FALSE(gm().isGame);
    Advance(1.0);

    gm().ShowRewardedAdPanel();
    EXPECT_TRUE(Active("Canvas/RewardAdPanel"));
    auto* tween = Obj("Canvas/RewardAdPanel")->GetComponent<engine::Tween>();
    EXPECT_TRUE(tween->IsPlaying("show"));
    EXPECT_EQ(TextOf("Canvas/RewardAdPanel/Countdown"), "00 : 05");

    gm().RewardPlayer();
    EXPECT_TRUE(gm().isGame);
    // The continue gives back half of the 100 points that were taken, not full health.
    EXPECT_EQ(health->health, 50);
    EXPECT_TRUE(tween->IsPlaying("hide"));
    // Both once-only flags are down again, so the hints can react to movement anew after the
    // continue.
    EXPECT_FALSE(Field("imageOneTime"));
    EXPECT_FALSE(Field("trackpadeOntime"));
    // The animator moves on during a frame, so the standing-up state can be seen only after one
    // has run.
    Frames(1);
    EXPECT_TRUE(gm().player->GetComponent<engine::Animator>()->CurrentState(0).IsName("StandUp"));
}

TEST_F(RescueMissionTest, ContinueSkippedFailsTheMissionAtOnce) {
    Play(1);
    gm().ShowRewardedAdPanel();
    // Skipping does not wait for the five-second countdown. No frame runs before the checks, so
    // hiding the panel and failing the mission both happen within this call.
    gm().OnAdSkiped();
    EXPECT_TRUE(Obj("Canvas/RewardAdPanel")->GetComponent<engine::Tween>()->IsPlaying("hide"));
    EXPECT_TRUE(Active("Canvas/LevelFailedPanel"));
    EXPECT_FALSE(gm().isGame);
}

}  // namespace
