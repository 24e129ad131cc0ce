// The search-network adapter on the simulated network (frames advanced by hand), and on a scripted SDK
// that raises each event: loads on start, the interstitial shown once and reloaded after it closes, the
// rewarded video's outcome turned into exactly one RewardPlayer or OnAdSkiped, the banner replaced by a
// second request, and the exact log line of every event.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/GoogleAds.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using adstest::Strings;
using engine::AdKind;
using engine::AdNetwork;
using engine::AdOutcome;

// Make writes this id into testDeviceId, and the tests expect it back as a one-element list, both
// from the simulated network's last request and from the banner request on the scripted SDK.
constexpr const char* kDevice = "0123456789ABCDEF0123456789ABCDEF";

// Nearly every test follows one rhythm: Make, let frames pass, act, then compare NewLines with the
// exact text. NewLines hands out what was logged since its previous call, so a bare NewLines()
// drops the lines of the setup and a second call would not repeat them.
class GoogleAdsTest : public adstest::AdsFixture {
  protected:
    // An adapter on its own object; it wakes now and starts in the next frame.
    GoogleAds* Make(const char* name = "AdManager") {
        // The component wakes inside this call, before any id is set. That works because the ids
        // are first needed when it starts, in the next frame; a test can still change them after
        // Make returns.
        auto* g = world->CreateGameObject(name)->AddComponent<GoogleAds>();
        g->appId = "test-app";
        g->bannerId = "test-banner";
        g->intrestitialId = "test-interstitial";
        g->rewardedId = "test-rewarded";
        g->testDeviceId = kDevice;
        return g;
    }
    // The flag is read by its reflected name, so renaming the field breaks this at run time and
    // not at compile time.
    bool Earned(GoogleAds* g) { return Field(g, "earnedReward").asBool(); }
    // Ends the full-screen ad on show; its events come in the next frame.
    void End(AdOutcome outcome, const std::string& message = "The ad failed to show.") {
        std::string error;
        // A failed ASSERT leaves End and not the test that called it: the frame below is then
        // skipped and the caller carries on with its own checks.
        ASSERT_TRUE(search->EndShown(outcome, message, error)) << error;
        Frames(1);
    }
};

TEST_F(GoogleAdsTest, StartLoadsTheInterstitialAndTheRewardedVideoWithTheTestDeviceButNoBanner) {
    GoogleAds* g = Make();
    EXPECT_EQ(GoogleAds::Instance, g) << "taken on wake";
    Frames(1);
    EXPECT_TRUE(search->initialized());
    EXPECT_EQ(search->lastTestDevices(), Strings{kDevice});
    EXPECT_TRUE(NewLines().empty()) << "no answer inside the frame that asked";
    // The first frame starts the adapter and sends both requests; this one delivers the answers,
    // in the order they were asked for. That is why the later tests let two frames pass after Make
    // before they show anything.
    Frames(1);
    EXPECT_EQ(NewLines(),
              (Strings{"HandleInterstitialLoaded event received", "HandleRewardedAdLoaded event received"}));
    // An ASSERT and not an EXPECT, because the next line dereferences the pointer.
    ASSERT_TRUE(g->interstitial);
    EXPECT_TRUE(g->interstitial->IsLoaded());
    EXPECT_TRUE(g->isloadedRewardedAd());
    EXPECT_EQ(search->Showing(), "none");
    EXPECT_EQ(search->ShownCount(AdKind::Banner), 0);

    // A second copy keeps out of the slot.
    GoogleAds* second = Make("Second");
    // No frame is needed before this check, since the second copy has already woken inside Make.
    EXPECT_EQ(GoogleAds::Instance, g);
    (void)second;
}

TEST_F(GoogleAdsTest, EmptyIdsCreateNothingAndEveryTestAnswersNotLoaded) {
    GoogleAds* g = Make();
    // The ids are changed between wake and start, so the adapter sees these values when it makes
    // its first requests. Afterwards the interstitial pointer is null, and isloadedRewardedAd has
    // to answer without a loaded ad behind it.
    g->intrestitialId = "";
    g->rewardedId = "";
    Frames(3);
    EXPECT_FALSE(g->interstitial);
    EXPECT_FALSE(g->isloadedRewardedAd());
    EXPECT_TRUE(NewLines().empty());
}

TEST_F(GoogleAdsTest, ARewardedVideoWatchedToTheRewardRewardsOnceAndLoadsTheNext) {
    // The mission has to exist before the video ends. Without one, the adapter has nobody to call
    // and writes a line instead, as NoMissionManagerMeansOneLineAndNoCrash shows.
    MakeMission();
    GoogleAds* g = Make();
    Frames(2);
    NewLines();
    g->ShowRewardedAd();
    // A video on show stops counting as loaded at once, before its opening event arrives in the
    // next frame.
    EXPECT_FALSE(g->isloadedRewardedAd());
    EXPECT_EQ(search->Showing(), "rewarded");
    Frames(1);
    EXPECT_EQ(NewLines(), Strings{"HandleRewardedAdOpening event received"});

    // Both events of a watched video arrive in the single frame that End runs. Earning the reward
    // sets earnedReward; closing reads it, calls the mission, clears it and asks for the next
    // video. The answer to that request takes one more frame, hence the separate Loaded line
    // below.
    End(AdOutcome::Complete);
    EXPECT_EQ(NewLines(), Strings{"HandleRewardedAdClosed event received"})
        << "the reward itself writes nothing";
    EXPECT_EQ(Rewards(), 1);
    EXPECT_EQ(Skips(), 0);
    EXPECT_TRUE(mission->isGame);
    EXPECT_FALSE(Earned(g)) << "cleared for the next video";
    Frames(1);
    EXPECT_EQ(NewLines(), Strings{"HandleRewardedAdLoaded event received"});
    EXPECT_TRUE(g->isloadedRewardedAd());

    // The next one closed early: the earlier reward does not carry over.
    g->ShowRewardedAd();
    Frames(1);
    End(AdOutcome::Skip);
    // The counts run on through the test: after the second video rewards stay at 1 and skips go
    // from 0 to 1. Had earnedReward survived the first video, this would be 2 and 0.
    EXPECT_EQ(Rewards(), 1);
    EXPECT_EQ(Skips(), 1);
    EXPECT_TRUE(mission->levelFailedPanel->activeSelf());
    EXPECT_FALSE(Earned(g));
    EXPECT_EQ(search->ShownCount(AdKind::Rewarded), 2);
}

TEST_F(GoogleAdsTest, ARewardedVideoThatFailsToShowCountsAsSkippedAndLoadsNothing) {
    MakeMission();
    GoogleAds* g = Make();
    Frames(2);
    g->ShowRewardedAd();
    Frames(1);
    NewLines();
    // A failure to show brings no closed event. The skip therefore comes straight from the failure
    // handler, and the reload that hangs on closing does not happen.
    End(AdOutcome::Fail, "Internal error");
    EXPECT_EQ(NewLines(),
              Strings{"HandleRewardedAdFailedToShow event received with message: Internal error"});
    EXPECT_EQ(Skips(), 1);
    EXPECT_EQ(Rewards(), 0);
    // A load asked for on failure would have been answered within one frame, so three quiet frames
    // show that none was made.
    Frames(3);
    EXPECT_TRUE(NewLines().empty()) << "no new load after a failure to show";
    EXPECT_FALSE(g->isloadedRewardedAd());

    // The next show finds nothing loaded: it logs, asks for one and shows nothing.
    g->ShowRewardedAd();
    EXPECT_EQ(NewLines(), Strings{"Rewarded ad is not ready yet"});
    EXPECT_EQ(search->Showing(), "none");
    Frames(1);
    EXPECT_EQ(NewLines(), Strings{"HandleRewardedAdLoaded event received"});
    // Still 1: the attempt that failed was counted, and the call that found nothing loaded was
    // not.
    EXPECT_EQ(search->ShownCount(AdKind::Rewarded), 1);
}

TEST_F(GoogleAdsTest, TheVideoOnScreenStillRewardsWhenAShowCallAsksForANewOneMeanwhile) {
    MakeMission();
    GoogleAds* g = Make();
    Frames(2);
    g->ShowRewardedAd();
    // From here the adapter's own pointer refers to the new request while the first video is still
    // on screen. The first one's events must stay connected, or its reward would be lost.
    g->ShowRewardedAd();  // the shown one is no longer loaded: a new request replaces rewardedAd
    Frames(1);
    NewLines();
    End(AdOutcome::Complete);
    EXPECT_EQ(Rewards(), 1) << "the watched video's outcome still reaches the mission";
    EXPECT_EQ(Count(NewLines(), "HandleRewardedAdClosed event received"), 1);
}

TEST_F(GoogleAdsTest, ShowInterstitialWithNothingLoadedLogsAndStartsALoadAndAClosedOneLoadsTheNext) {
    // Set before the adapter starts, so that both of its first requests are refused.
    SetPolicy(AdNetwork::Search, {"fill=never"});
    GoogleAds* g = Make();
    Frames(2);
    EXPECT_EQ(NewLines(), (Strings{"HandleInterstitialFailedToLoad event received with message: No fill.",
                                   "HandleRewardedAdFailedToLoad event received with message: No fill."}));
    // The new policy applies to later requests. The interstitial that was refused stays unloaded
    // until ShowInterstitial asks again.
    SetPolicy(AdNetwork::Search, {"fill=always"});
    // Kept for comparison: the adapter must make a new object, not call LoadAd again on the one
    // that failed.
    const auto before = g->interstitial;
    g->ShowInterstitial();
    EXPECT_EQ(NewLines(), Strings{"Interstitial is not ready yet"});
    EXPECT_NE(g->interstitial, before) << "a new interstitial";
    EXPECT_EQ(search->Showing(), "none");
    // The load started by a show call is not shown when it arrives; a second ShowInterstitial is
    // needed, as below.
    EXPECT_EQ(search->ShownCount(AdKind::Interstitial), 0);
    Frames(1);
    EXPECT_EQ(NewLines(), Strings{"HandleInterstitialLoaded event received"});

    g->ShowInterstitial();
    EXPECT_EQ(search->Showing(), "interstitial");
    Frames(1);
    EXPECT_EQ(NewLines(), Strings{"HandleInterstitialOpened event received"});
    End(AdOutcome::Skip);
    EXPECT_EQ(NewLines(), Strings{"HandleInterstitialClosed event received"});
    Frames(1);
    EXPECT_EQ(NewLines(), Strings{"HandleInterstitialLoaded event received"});
    EXPECT_TRUE(g->interstitial->IsLoaded());
    EXPECT_EQ(search->ShownCount(AdKind::Interstitial), 1);
}

TEST_F(GoogleAdsTest, TwoBannerRequestsLeaveOneBannerAndHideRemovesIt) {
    GoogleAds* g = Make();
    Frames(2);
    NewLines();
    g->RequestBanner(engine::SearchAdPosition::Top);
    g->RequestBanner(engine::SearchAdPosition::Top);
    // Both requests were made in the same frame, so this is where two answers would come. The
    // second request destroyed the first banner before its answer, which leaves one line and one
    // banner shown.
    Frames(1);
    EXPECT_EQ(NewLines(), Strings{"HandleAdLoaded event received"}) << "the first banner was destroyed";
    EXPECT_EQ(search->ShownCount(AdKind::Banner), 1);
    EXPECT_EQ(search->Showing(), "banner") << "visible once loaded, with no show step";
    g->HideBanner();
    // Hiding takes effect inside the call, unlike the ad events, which wait for a frame.
    EXPECT_EQ(search->Showing(), "none");
    g->HideBanner();  // nothing left to hide
    Frames(1);
    EXPECT_TRUE(NewLines().empty());
}

TEST_F(GoogleAdsTest, NoMissionManagerMeansOneLineAndNoCrash) {
    GoogleAds* g = Make();
    Frames(2);
    NewLines();
    g->ShowRewardedAd();
    Frames(1);
    End(AdOutcome::Complete);
    // The closed handler logs its own line first and then looks for the mission. Finding none
    // costs one line, and the flag is still cleared and the next video still requested.
    Strings lines = NewLines();
    EXPECT_EQ(lines,
              (Strings{"HandleRewardedAdOpening event received", "HandleRewardedAdClosed event received",
                       "Rewarded video ended with no mission to reward"}));
    EXPECT_FALSE(Earned(g));
    Frames(1);
    EXPECT_TRUE(g->isloadedRewardedAd()) << "the next one still loads";

    g->ShowRewardedAd();
    Frames(1);
    End(AdOutcome::Fail, "x");
    // Stored because the lines are needed twice, in the count and in the failure message, and a
    // second NewLines call would return nothing.
    lines = NewLines();
    EXPECT_EQ(Count(lines, "Rewarded video skipped with no mission to fail"), 1)
        << testing::PrintToString(lines);
}

// A search SDK the test drives by hand: it keeps every ad object the adapter makes.
class ScriptedSearchSdk final : public engine::SearchAdsSdk {
  public:
    // LoadAd records the device list of each request and never answers, so no event comes unless
    // the test raises it through the onAd members.
    struct Banner final : engine::SearchBannerView {
        void LoadAd(const engine::SearchAdRequest& r) override { requests.push_back(r.testDevices()); }
        void Destroy() override { destroyed = true; }
        std::vector<Strings> requests;
        bool destroyed = false;
    };
    // IsLoaded stays false until the test sets loaded by hand, which separates having asked for an
    // ad from having one.
    struct Interstitial final : engine::SearchInterstitialAd {
        void LoadAd(const engine::SearchAdRequest&) override { ++loads; }
        bool IsLoaded() const override { return loaded; }
        void Show() override { ++shows; }
        void Destroy() override { destroyed = true; }
        int loads = 0, shows = 0;
        bool loaded = false, destroyed = false;
    };
    struct Rewarded final : engine::SearchRewardedAd {
        void LoadAd(const engine::SearchAdRequest&) override { ++loads; }
        bool IsLoaded() const override { return loaded; }
        void Show() override { ++shows; }
        int loads = 0, shows = 0;
        bool loaded = false;
    };

    // Completion is reported before the call returns, so whatever the adapter does on completion
    // still falls within its start frame and one Frames(1) is enough.
    void Initialize(std::function<void()> onComplete) override {
        ++initializations;
        onComplete();
    }
    std::shared_ptr<engine::SearchBannerView> CreateBannerView(const std::string& id,
                                                               engine::SearchAdSize size,
                                                               engine::SearchAdPosition position) override {
        units.push_back(id);
        // A wrong size or position fails the running test but still returns a banner, so the
        // remaining checks go on.
        EXPECT_EQ(size, engine::SearchAdSize::SmartBanner);
        EXPECT_EQ(position, engine::SearchAdPosition::Top);
        banners.push_back(std::make_shared<Banner>());
        return banners.back();
    }
    std::shared_ptr<engine::SearchInterstitialAd> CreateInterstitial(const std::string& id) override {
        units.push_back(id);
        interstitials.push_back(std::make_shared<Interstitial>());
        return interstitials.back();
    }
    std::shared_ptr<engine::SearchRewardedAd> CreateRewardedAd(const std::string& id) override {
        units.push_back(id);
        rewarded.push_back(std::make_shared<Rewarded>());
        return rewarded.back();
    }

    int initializations = 0;
    // Ids of all three ad kinds in one list, in order of creation, which also shows the order of
    // the requests.
    Strings units;
    // These lists share ownership with the adapter, so an ad object it has dropped stays alive and
    // can still raise events.
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<Interstitial>> interstitials;
    std::vector<std::shared_ptr<Rewarded>> rewarded;
};

TEST_F(GoogleAdsTest, EveryEventWritesItsExactLineAndDoesWhatItShould) {
    MakeMission();
    auto owned = std::make_unique<ScriptedSearchSdk>();
    ScriptedSearchSdk* sdk = owned.get();
    // The SDK must be in place before the adapter's start frame. Ownership moves to ads here, and
    // the raw pointer taken above is used for the rest of the test.
    ads->SetSearchSdk(std::move(owned));
    GoogleAds* g = Make();
    Frames(1);
    EXPECT_EQ(sdk->initializations, 1);
    EXPECT_EQ(sdk->units, (Strings{"test-interstitial", "test-rewarded"}));
    g->RequestBanner(engine::SearchAdPosition::Top);
    ASSERT_EQ(sdk->banners.size(), 1u);
    EXPECT_EQ(sdk->banners[0]->requests, std::vector<Strings>{Strings{kDevice}});
    // The first ad of each kind. The table raises its events on these even after the adapter has
    // replaced them.
    auto banner = sdk->banners[0];
    auto inter = sdk->interstitials.at(0);
    auto reward = sdk->rewarded.at(0);

    struct Case {
        const char* event;
        std::function<void()> raise;
        Strings lines;
        int interstitials, rewardeds, rewards, skips;  // objects made and mission calls, afterwards
    };
    // The rows run in order on one adapter, and their counts are totals, not steps. For the
    // rewarded ad: failing to show makes skips 1 and no new object; earning changes no count;
    // closing then makes rewards 1 and objects 2; closing again, with the flag used up, makes
    // skips 2 and objects 3. Moving a row changes the numbers expected after it.
    const Case cases[] = {
        {"banner loaded", [&] { banner->onAdLoaded(); }, {"HandleAdLoaded event received"}, 1, 1, 0, 0},
        {"banner failed",
         [&] { banner->onAdFailedToLoad("No fill"); },
         {"HandleFailedToReceiveAd event received with message: No fill"},
         1,
         1,
         0,
         0},
        {"banner opening", [&] { banner->onAdOpening(); }, {"HandleAdOpened event received"}, 1, 1, 0, 0},
        {"banner closed", [&] { banner->onAdClosed(); }, {"HandleAdClosed event received"}, 1, 1, 0, 0},
        {"banner left",
         [&] { banner->onAdLeftApplication(); },
         {"HandleAdLeftApplication event received"},
         1,
         1,
         0,
         0},
        {"interstitial loaded",
         [&] { inter->onAdLoaded(); },
         {"HandleInterstitialLoaded event received"},
         1,
         1,
         0,
         0},
        {"interstitial failed",
         [&] { inter->onAdFailedToLoad("Timeout"); },
         {"HandleInterstitialFailedToLoad event received with message: Timeout"},
         1,
         1,
         0,
         0},
        {"interstitial opening",
         [&] { inter->onAdOpening(); },
         {"HandleInterstitialOpened event received"},
         1,
         1,
         0,
         0},
        {"interstitial left",
         [&] { inter->onAdLeftApplication(); },
         {"HandleInterstitialLeftApplication event received"},
         1,
         1,
         0,
         0},
        {"interstitial closed",
         [&] { inter->onAdClosed(); },
         {"HandleInterstitialClosed event received"},
         2,
         1,
         0,
         0},
        {"rewarded loaded",
         [&] { reward->onAdLoaded(); },
         {"HandleRewardedAdLoaded event received"},
         2,
         1,
         0,
         0},
        {"rewarded failed",
         [&] { reward->onAdFailedToLoad("Timeout"); },
         {"HandleRewardedAdFailedToLoad event received with message: Timeout"},
         2,
         1,
         0,
         0},
        {"rewarded opening",
         [&] { reward->onAdOpening(); },
         {"HandleRewardedAdOpening event received"},
         2,
         1,
         0,
         0},
        {"rewarded failed to show",
         [&] { reward->onAdFailedToShow("Expired"); },
         {"HandleRewardedAdFailedToShow event received with message: Expired"},
         2,
         1,
         0,
         1},
        {"reward earned",
         [&] {
             // Earning by itself logs nothing and calls nothing. Its effect shows in the next row,
             // where closing counts as a reward and not as a skip.
             reward->onUserEarnedReward({"Coins", 1});
         },
         {},
         2,
         1,
         0,
         1},
        {"rewarded closed",
         [&] { reward->onAdClosed(); },
         {"HandleRewardedAdClosed event received"},
         2,
         2,
         1,
         1},
        {"rewarded closed again",
         [&] { reward->onAdClosed(); },
         {"HandleRewardedAdClosed event received"},
         2,
         3,
         1,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        c.raise();
        EXPECT_EQ(NewLines(), c.lines);
        EXPECT_EQ(sdk->interstitials.size(), static_cast<std::size_t>(c.interstitials));
        EXPECT_EQ(sdk->rewarded.size(), static_cast<std::size_t>(c.rewardeds));
        EXPECT_EQ(Rewards(), c.rewards);
        EXPECT_EQ(Skips(), c.skips);
    }
    EXPECT_TRUE(inter->destroyed) << "a new interstitial destroys the old one";
    // Each replacement was asked to load exactly once.
    EXPECT_EQ(sdk->interstitials.back()->loads, 1);
    EXPECT_EQ(sdk->rewarded.back()->loads, 1);
    EXPECT_FALSE(Earned(g));

    // The show operations ask the object, and show only a loaded one.
    sdk->interstitials.back()->loaded = true;
    sdk->rewarded.back()->loaded = true;
    // This SDK does not mind two full-screen ads at once, so both objects get their Show call. The
    // simulated network does, as the next test shows.
    g->ShowInterstitial();
    g->ShowRewardedAd();
    EXPECT_EQ(sdk->interstitials.back()->shows, 1);
    EXPECT_EQ(sdk->rewarded.back()->shows, 1);
    EXPECT_TRUE(NewLines().empty());
}

TEST_F(GoogleAdsTest, TheOperationsAndFieldsAreReachableByName) {
    GoogleAds* g = Make();
    Frames(2);
    // Fields and methods are looked up by string, so the spelling, odd as in intrestitialId, is
    // part of what is tested.
    for (const char* field :
         {"appId", "bannerId", "intrestitialId", "rewardedId", "earnedReward", "testDeviceId"})
        EXPECT_NE(g->type()->FindField(field), nullptr) << field;
    EXPECT_EQ(Field(g, "testDeviceId").asString(), kDevice);
    const engine::MethodInfo* banner = g->type()->FindMethod("RequestBanner");
    ASSERT_NE(banner, nullptr);
    std::string error;
    // The enum travels as an int inside a Value; the null after it in the call below means that no
    // result is wanted.
    const engine::Value top(static_cast<int>(engine::SearchAdPosition::Top));
    ASSERT_TRUE(banner->invoke(g, &top, nullptr, error)) << error;
    Call(g, "HideBanner");
    Call(g, "ShowInterstitial");
    // The interstitial already holds the screen, so this video fails to show and the count and the
    // screen stay with the interstitial.
    Call(g, "ShowRewardedAd");
    EXPECT_EQ(search->ShownCount(AdKind::Interstitial), 1);
    EXPECT_EQ(search->Showing(), "interstitial") << "one full-screen ad at a time";
    engine::Value loaded;
    ASSERT_TRUE(g->type()->FindMethod("isloadedRewardedAd")->invoke(g, nullptr, &loaded, error)) << error;
    EXPECT_TRUE(loaded.asBool())
        << "another ad is on screen: the rewarded one failed to show and stays loaded";
    // These two are checked for being callable by name; nothing is asserted about their effect.
    for (const char* method : {"RequestInterstitial", "RequestRewardedVideoAds"}) Call(g, method);
}

}  // namespace
