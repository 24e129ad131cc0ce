// The continue offer's countdown on the mission fixture scene: 5 to 0 and a failure 7 s after the
// offer shows, its video button with a rewarded video ready (the simulated video network) and without.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Tween.h"
#include "game/combat/PlayerHealth.h"
#include "game/rescue/TimeScript.h"
#include "tests/game/rescue/RescueTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

// Follows the continue offer from the moment its panel appears to its end, which is either a
// failed mission or a granted continue. Tests open the panel through the game manager or by
// letting the hero die, then step time and read the countdown's text. Checks sit slightly before
// and after the 7 s limit, so a small shift in timing shows up.
class TimeScriptTest : public rescuetest::RescueFixture {
  protected:
    void Offer() {
        gm().ShowRewardedAdPanel();
        ASSERT_TRUE(Active("Canvas/RewardAdPanel/Countdown"));
    }
    std::string Countdown() { return TextOf("Canvas/RewardAdPanel/Countdown"); }
    // The button's script sits on the countdown object itself, so the panel must exist in the
    // scene before this is called.
    TimeScript& Button() { return *Obj("Canvas/RewardAdPanel/Countdown")->GetComponent<TimeScript>(); }
    bool Hiding() { return Obj("Canvas/RewardAdPanel")->GetComponent<engine::Tween>()->IsPlaying("hide"); }
};

TEST_F(TimeScriptTest, CountsFromFiveAndFailsTheMissionSevenSecondsAfterTheOffer) {
    StartMission(1);
    gm().IntroductionPanel(1);
    Offer();
    // Read before any time passes: the text must already say 5 when the panel appears. Six more
    // readings follow, one per second, and zero comes up twice because the count ends at 5 s and
    // the failure waits until 7 s.
    Strings shown{Countdown()};
    for (int second = 1; second <= 6; ++second) {
        Advance(1.0);
        shown.push_back(Countdown());
    }
    EXPECT_EQ(shown, (Strings{"00 : 05", "00 : 04", "00 : 03", "00 : 02", "00 : 01", "00 : 00", "00 : 00"}));
    EXPECT_FALSE(Active("Canvas/LevelFailedPanel")) << "6 s";
    EXPECT_FALSE(Hiding());
    Advance(1.05);
    EXPECT_TRUE(Active("Canvas/LevelFailedPanel"));
    EXPECT_TRUE(Hiding());
    EXPECT_FALSE(gm().isGame);
}

TEST_F(TimeScriptTest, TheButtonWithoutAVideoReadyLeavesTheCountdownAlone) {
    for (bool withAds : {false, true}) {
        SCOPED_TRACE(withAds ? "networks with nothing loaded" : "no ad mediator in the scene");
        // Loads without running a frame, so that the ad objects and their policies are in place
        // before the adapters start.
        LoadMission(1);
        if (withAds) {
            AddAds();
            // Search and video are the two networks given a rewarded id by AddAds, so starving
            // both leaves no video to offer.
            SetPolicy(engine::AdNetwork::Search, {"fill=never"});
            SetPolicy(engine::AdNetwork::Video, {"fill=never"});
        }
        Frames(3);
        gm().IntroductionPanel(1);
        Offer();
        Advance(4.5);
        ASSERT_EQ(Countdown(), "00 : 01");
        // Drops the sounds played so far, leaving the click's own sound for the next check.
        Sounds();
        Button().OnButtonClick();
        EXPECT_EQ(Sounds(), Strings{"Coin once"});
        // 4.5 + 2.4 = 6.9 s after the offer, still short of the limit; the next 0.2 s passes it at
        // 7.1 s.
        Advance(2.4);
        EXPECT_FALSE(Active("Canvas/LevelFailedPanel"));
        Advance(0.2);
        EXPECT_TRUE(Active("Canvas/LevelFailedPanel")) << "7 s after the offer, as without the press";
        EXPECT_EQ(Shown(engine::AdKind::Rewarded), 0);
    }
}

TEST_F(TimeScriptTest, TheButtonWithAVideoReadyStopsTheCountdownForGoodAndTheVideoGrantsTheContinue) {
    LoadMission(1);
    AddAds();
    Frames(3);
    ASSERT_TRUE(VantorAds::Instance->isloadedRewardedVideoAd);
    gm().IntroductionPanel(1);
    auto* health = gm().player->GetComponent<PlayerHealth>();
    health->ApplyDemage(100);
    Advance(2.5);  // the death waits 2 s, then offers the continue
    ASSERT_TRUE(Active("Canvas/RewardAdPanel"));
    // The offer has been up for about 0.5 s already, so this makes 4.5 s: four whole seconds
    // counted, one left.
    Advance(4.0);
    ASSERT_EQ(Countdown(), "00 : 01");

    Button().OnButtonClick();
    EXPECT_EQ(Shown(engine::AdKind::Rewarded), 1);
    // Far beyond the 7 s limit, so a countdown that was merely paused for a moment would have
    // failed the mission by now.
    Advance(10.0);
    EXPECT_EQ(Countdown(), "00 : 01");
    EXPECT_FALSE(Active("Canvas/LevelFailedPanel"));

    EndShownAds(engine::AdOutcome::Complete);
    Frames(3);
    EXPECT_TRUE(gm().isGame);
    EXPECT_EQ(health->health, 50);
    EXPECT_TRUE(Hiding());
}

TEST_F(TimeScriptTest, ShowingTheOfferAgainStartsAFreshCountdown) {
    StartMission(1);
    gm().IntroductionPanel(1);
    Offer();
    Advance(3.5);
    EXPECT_EQ(Countdown(), "00 : 02");
    Obj("Canvas/RewardAdPanel")->SetActive(false);
    // 3.5 + 5 = 8.5 s since the first offer, enough to fail the mission if time had gone on
    // counting while hidden.
    Advance(5.0);
    EXPECT_FALSE(Active("Canvas/LevelFailedPanel")) << "a hidden offer does not count down";
    Offer();
    EXPECT_EQ(Countdown(), "00 : 05");
}

}  // namespace
