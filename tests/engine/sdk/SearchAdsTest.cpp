// The simulated search network: each ad object's callbacks in order, a frame after the call that caused
// them; fill, real-time latency and outcome policies; objects nobody holds stay silent.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Random.h"
#include "engine/sdk/SimulatedSearchAds.h"
#include "tests/engine/sdk/AdTestSupport.h"

namespace {

using engine::AdKind;
using engine::AdNetwork;
using engine::AdOutcome;
using Strings = std::vector<std::string>;

// Fixture for the search network tests. The ads built by its helpers write their callbacks into
// the inherited events log, and a test alternates ad calls with Frames or Advance. Take empties
// the log, so each check sees just the callbacks that came after the previous one.
class SearchAdsTest : public testing_support::AdFixture {
  protected:
    // The base SetUp has to run first, since it creates the world and fills in ads. The cast gives
    // null if the network is of another class, and the fatal assertion then keeps the test body
    // from running.
    void SetUp() override {
        AdFixture::SetUp();
        search = dynamic_cast<engine::SimulatedSearchAds*>(ads->Simulated(AdNetwork::Search));
        ASSERT_NE(search, nullptr);
        request.AddTestDevice("333422B3F7088CEC57E7E9C24342C760");
    }

    // The returned pointer must be kept by the caller: an ad whose last holder lets go reports
    // nothing. The lambdas capture the fixture, so an ad must not call back after the fixture is
    // gone.
    std::shared_ptr<engine::SearchInterstitialAd> Interstitial() {
        auto ad = engine::AdNetworks::Search().CreateInterstitial("interstitial-unit");
        ad->onAdLoaded = [this] { events.Add("loaded"); };
        ad->onAdFailedToLoad = [this](const std::string& m) { events.Add("failed to load: " + m); };
        ad->onAdOpening = [this] { events.Add("opening"); };
        ad->onAdFailedToShow = [this](const std::string& m) { events.Add("failed to show: " + m); };
        ad->onAdClosed = [this] { events.Add("closed"); };
        ad->onAdLeftApplication = [this] { events.Add("left application"); };
        return ad;
    }
    std::shared_ptr<engine::SearchRewardedAd> Rewarded() {
        auto ad = engine::AdNetworks::Search().CreateRewardedAd("rewarded-unit");
        ad->onAdLoaded = [this] { events.Add("loaded"); };
        ad->onAdFailedToLoad = [this](const std::string& m) { events.Add("failed to load: " + m); };
        ad->onAdOpening = [this] { events.Add("opening"); };
        ad->onAdFailedToShow = [this](const std::string& m) { events.Add("failed to show: " + m); };
        ad->onUserEarnedReward = [this](const engine::SearchReward& r) {
            // The cast prints the amount as a whole number, so a reward of 1 is logged as "earned
            // Reward 1" with no decimals.
            events.Add("earned " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        };
        ad->onAdClosed = [this] { events.Add("closed"); };
        return ad;
    }

    engine::SimulatedSearchAds* search = nullptr;
    engine::SearchAdRequest request;
};

// Follows one interstitial through load, show and close. State such as IsLoaded after Show, or
// Showing, changes inside the call, while the matching callback waits for the next frame, so each
// step is checked both before and after Frames(1).
TEST_F(SearchAdsTest, InterstitialLoadsOpensAndClosesAFrameAfterEachCall) {
    bool initialised = false;
    engine::AdNetworks::Search().Initialize([&] { initialised = true; });
    auto ad = Interstitial();
    ad->LoadAd(request);
    EXPECT_FALSE(initialised) << "initialisation completes in the event pass, not inside Initialize";
    EXPECT_TRUE(events.Take().empty()) << "a load never reports inside LoadAd";
    EXPECT_FALSE(ad->IsLoaded());
    // The request's device list reaches the network during LoadAd, before the load has been
    // answered.
    EXPECT_EQ(search->lastTestDevices(), Strings{"333422B3F7088CEC57E7E9C24342C760"});

    Frames(1);
    EXPECT_TRUE(initialised);
    EXPECT_EQ(events.Take(), Strings{"loaded"});
    ASSERT_TRUE(ad->IsLoaded());

    ad->Show();
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(search->Showing(), "interstitial");
    EXPECT_FALSE(ad->IsLoaded()) << "a shown interstitial is spent";
    // Thirty frames rather than one show that nothing ends the ad by itself under the manual
    // outcome; "opening" must still be logged just once.
    Frames(30);
    EXPECT_EQ(events.Take(), Strings{"opening"});
    EXPECT_EQ(search->Showing(), "interstitial") << "outcome=manual waits for the console";

    std::string error;
    // EndShown plays the part of the console. It clears the screen at once and leaves "closed" for
    // the next frame.
    ASSERT_TRUE(search->EndShown(AdOutcome::Complete, "", error)) << error;
    EXPECT_EQ(search->Showing(), "none");
    EXPECT_TRUE(events.Take().empty());
    Frames(1);
    EXPECT_EQ(events.Take(), Strings{"closed"});
    EXPECT_EQ(search->ShownCount(AdKind::Interstitial), 1);
    EXPECT_EQ(search->ShownCount(AdKind::Rewarded), 0);

    ad->Show();  // not loaded: nothing
    Frames(1);
    EXPECT_TRUE(events.Take().empty());
    // With nothing on screen EndShown returns false and puts the reason in error, which also
    // proves that the Show above had no effect.
    EXPECT_FALSE(search->EndShown(AdOutcome::Skip, "", error));
    EXPECT_EQ(error, "the search network is showing nothing");
}

// Runs the three outcomes twice, once ended by EndShown and once by the outcome policy. The
// callbacks must match except for the failure text: the console's own message "no video" is passed
// on, while the policy gives the network's standard sentence.
TEST_F(SearchAdsTest, RewardedAdEndsByConsoleOrPolicyWithTheEventsOfItsOutcome) {
    struct Case {
        AdOutcome outcome;
        bool byPolicy;
        Strings after;  // the callbacks once the ad has been shown
    };
    const Case cases[] = {
        {AdOutcome::Complete, false, {"opening", "earned Reward 1", "closed"}},
        {AdOutcome::Skip, false, {"opening", "closed"}},
        {AdOutcome::Fail, false, {"opening", "failed to show: no video"}},
        {AdOutcome::Complete, true, {"opening", "earned Reward 1", "closed"}},
        {AdOutcome::Skip, true, {"opening", "closed"}},
        {AdOutcome::Fail, true, {"opening", "failed to show: The ad failed to show."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::AdOutcomeName(c.outcome)) +
                     (c.byPolicy ? " by policy" : " by console"));
        // All rows share one network and SetPolicy edits the policy already in force, so every row
        // sets its outcome, "manual" for the console rows. Otherwise a row would inherit the
        // outcome of the one before.
        SetPolicy(AdNetwork::Search,
                  {std::string("outcome=") + (c.byPolicy ? engine::AdOutcomeName(c.outcome) : "manual")});
        auto ad = Rewarded();
        ad->LoadAd(request);
        Frames(1);
        ASSERT_EQ(events.Take(), Strings{"loaded"});
        // The count runs on across the rows, so each row compares with its own starting value.
        const long long before = search->ShownCount(AdKind::Rewarded);
        ad->Show();
        EXPECT_EQ(search->Showing(), "rewarded");
        // A console row takes two frames, one for "opening" and one for the outcome, with no Take
        // between them. A policy row delivers everything in the single frame below. Either way the
        // log holds the whole sequence when it is compared with c.after.
        if (!c.byPolicy) {
            Frames(1);
            EXPECT_EQ(search->Showing(), "rewarded");
            std::string error;
            ASSERT_TRUE(search->EndShown(c.outcome, "no video", error)) << error;
        }
        Frames(1);
        EXPECT_EQ(events.Take(), c.after);
        EXPECT_EQ(search->Showing(), "none");
        EXPECT_EQ(search->ShownCount(AdKind::Rewarded), before + 1);
        Frames(3);
        EXPECT_TRUE(events.Take().empty()) << "nothing follows the outcome";
    }
}

// A banner needs no Show call: it appears when its load succeeds and stays until Destroy. The
// second half repeats the load with fill switched off.
TEST_F(SearchAdsTest, BannerIsOnScreenOnceLoadedUntilDestroyedAndFillNeverFailsIt) {
    auto banner = engine::AdNetworks::Search().CreateBannerView(
        "banner-unit", engine::SearchAdSize::SmartBanner, engine::SearchAdPosition::Top);
    banner->onAdLoaded = [this] { events.Add("loaded"); };
    banner->onAdFailedToLoad = [this](const std::string& m) { events.Add("failed to load: " + m); };
    banner->LoadAd(request);
    EXPECT_EQ(search->Showing(), "none");
    Frames(1);
    EXPECT_EQ(events.Take(), Strings{"loaded"});
    EXPECT_EQ(search->Showing(), "banner");
    EXPECT_EQ(search->ShownCount(AdKind::Banner), 1);
    std::string error;
    // Showing reports the banner, yet EndShown refuses it, because the console outcomes apply to
    // full-screen ads.
    EXPECT_FALSE(search->EndShown(AdOutcome::Complete, "", error));
    EXPECT_EQ(error,
              "the search network is showing only a banner (complete, skip and fail end a full-screen ad)");
    banner->Destroy();
    EXPECT_EQ(search->Showing(), "none");

    SetPolicy(AdNetwork::Search, {"fill=never"});
    auto second = engine::AdNetworks::Search().CreateBannerView(
        "banner-unit", engine::SearchAdSize::SmartBanner, engine::SearchAdPosition::Bottom);
    second->onAdFailedToLoad = [this](const std::string& m) { events.Add("failed to load: " + m); };
    second->LoadAd(request);
    auto interstitial = Interstitial();
    interstitial->LoadAd(request);
    Frames(1);
    // The two failures arrive in one frame, in the order of the LoadAd calls.
    EXPECT_EQ(events.Take(), (Strings{"failed to load: No fill.", "failed to load: No fill."}));
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_EQ(search->Showing(), "none");
    // Still 1 from the first banner: a load that fails is not counted as shown.
    EXPECT_EQ(search->ShownCount(AdKind::Banner), 1);
}

// Two loads are made under different policies, and each must be answered by the policy in force
// when its LoadAd ran.
TEST_F(SearchAdsTest, LatencyCountsRealTimeAndAPolicyChangeOnlyTouchesLaterRequests) {
    SetPolicy(AdNetwork::Search, {"latency=1"});
    engine::Time::timeScale = 0.0f;  // a paused game still gets its ads
    auto slow = Interstitial();
    slow->LoadAd(request);
    // Set after the slow load was requested. If the policy were read when the answer falls due,
    // the slow ad would fail with "No fill." too.
    SetPolicy(AdNetwork::Search, {"latency=0", "fill=never"});
    auto quick = Rewarded();
    quick->LoadAd(request);
    Frames(1);
    EXPECT_EQ(events.Take(), Strings{"failed to load: No fill."});
    // After a further 0.9 s the 1 s latency has not run out; the next 0.1 s completes it.
    Advance(0.9);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_FALSE(slow->IsLoaded());
    Advance(0.1);
    EXPECT_EQ(events.Take(), Strings{"loaded"})
        << "the first load keeps the fill and latency it was asked with";
    EXPECT_TRUE(slow->IsLoaded());
    // Game time has stood still throughout, so the latency cannot have been measured with it.
    EXPECT_EQ(engine::Time::time, 0.0);
}

// Loads 40 ads at even odds and writes the results as a string of 1s and 0s, so that two runs can
// be compared as a whole.
TEST_F(SearchAdsTest, FillProbabilityRepeatsWithTheSeed) {
    SetPolicy(AdNetwork::Search, {"fill=0.5"});
    auto run = [&] {
        // Seeding inside the lambda restarts the random sequence for each run; seeding once
        // outside would let the second run continue where the first stopped.
        engine::Random::Seed(42);
        // Holds every ad until the frame has passed, since a dropped one would get no answer.
        std::vector<std::shared_ptr<engine::SearchInterstitialAd>> loads;
        for (int i = 0; i < 40; ++i) {
            loads.push_back(Interstitial());
            loads.back()->LoadAd(request);
        }
        Frames(1);
        std::string filled;
        for (auto& ad : loads) filled += ad->IsLoaded() ? '1' : '0';
        events.Take();
        return filled;
    };
    std::string first = run();
    EXPECT_EQ(run(), first);
    // A fill that always or never succeeded would repeat as well, so the string must contain both
    // results.
    EXPECT_NE(first.find('1'), std::string::npos) << first;
    EXPECT_NE(first.find('0'), std::string::npos) << first;
}

TEST_F(SearchAdsTest, DroppedOrDestroyedAdsStaySilentAndOneAdShowsAtATime) {
    auto dropped = Rewarded();
    dropped->LoadAd(request);
    // Releases the only reference the test has while the load is still pending. The next ad covers
    // the other case: still held, but destroyed.
    dropped.reset();
    auto destroyed = Interstitial();
    destroyed->LoadAd(request);
    destroyed->Destroy();
    Frames(2);
    EXPECT_TRUE(events.Take().empty());

    auto first = Interstitial();
    auto second = Rewarded();
    first->LoadAd(request);
    second->LoadAd(request);
    Frames(1);
    // Discards the two "loaded" entries so that the next check sees only what the Show calls
    // cause.
    events.Take();
    first->Show();
    // Refused because the first ad took the screen in its own Show call. The refusal comes as a
    // callback and does not use up the loaded ad or count as a showing.
    second->Show();
    Frames(1);
    EXPECT_EQ(events.Take(), (Strings{"opening", "failed to show: Another ad is showing."}));
    EXPECT_TRUE(second->IsLoaded()) << "the refused ad is still there to show later";
    first->Destroy();
    EXPECT_EQ(search->Showing(), "none") << "destroying the ad on screen takes it off";
    EXPECT_EQ(search->ShownCount(AdKind::Interstitial), 1);
    EXPECT_EQ(search->ShownCount(AdKind::Rewarded), 0);
}

TEST_F(SearchAdsTest, AThrowingCallbackIsLoggedOnceAndTheOthersStillRun) {
    auto bad = Interstitial();
    // Replaces the logging handler, so the single "loaded" below can come only from the good ad.
    // The bad one is loaded first, so its exception is thrown ahead of the good ad's callback.
    bad->onAdLoaded = [] { throw std::runtime_error("no manager"); };
    auto good = Interstitial();
    bad->LoadAd(request);
    good->LoadAd(request);
    Frames(1);
    EXPECT_EQ(events.Take(), Strings{"loaded"});
    EXPECT_EQ(LogLinesWith("search network interstitial, onAdLoaded: no manager"), 1) << LogText();
}

TEST_F(SearchAdsTest, ACallbackThatRequestsAgainIsAnsweredInTheNextFrame) {
    // The game's close handler loads the next interstitial: its answer must not arrive in the same pass.
    std::shared_ptr<engine::SearchInterstitialAd> ad = Interstitial();
    // Captures ad by reference and assigns to it, so the test lets go of the closing ad while that
    // ad's own handler is still running.
    ad->onAdClosed = [&] {
        events.Add("closed");
        ad = Interstitial();
        ad->LoadAd(request);
    };
    // With this policy "opening" and "closed" come in the same frame after Show, so the new load
    // is requested in the middle of that event pass.
    SetPolicy(AdNetwork::Search, {"outcome=skip"});
    ad->LoadAd(request);
    Frames(1);
    ad->Show();
    Frames(1);
    EXPECT_EQ(events.Take(), (Strings{"loaded", "opening", "closed"}));
    Frames(1);
    EXPECT_EQ(events.Take(), Strings{"loaded"});
}

}  // namespace
