// The ad overlay of a window, without GL: which overlay each shown ad gets, where its buttons are, what a
// press and release there do at a given time, and that the ends reach the SDK's callbacks as the console's
// `ads complete|skip` would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AdOverlay.h"
#include "engine/sdk/SimulatedSocialAds.h"
#include "engine/sdk/SimulatedVideoAds.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/sdk/AdTestSupport.h"

namespace {

using engine::AdNetwork;
using engine::AdOverlay;
using engine::Vector2;
using Kind = AdOverlay::Kind;
using Hit = AdOverlay::Hit;
using Strings = std::vector<std::string>;

// Results other than Finished and Skipped read as "failed".
const char* ResultName(engine::VideoShowResult r) {
    return r == engine::VideoShowResult::Finished  ? "finished"
           : r == engine::VideoShowResult::Skipped ? "skipped"
                                                   : "failed";
}

// Turns the video network's callbacks into lines in the fixture's event log, which the other ads'
// callbacks write to as well, so a test can compare the order of events as one list. Ready
// callbacks are not recorded, so expected lists leave them out. It keeps a reference, so the log
// must outlive it.
class VideoRecorder : public engine::VideoAdsListener {
  public:
    explicit VideoRecorder(testing_support::AdEventLog& log) : log_(log) {}
    void OnVideoAdsReady(const std::string&) override {}
    void OnVideoAdsDidStart(const std::string& p) override { log_.Add("start " + p); }
    void OnVideoAdsDidError(const std::string& m) override { log_.Add("error " + m); }
    void OnVideoAdsDidFinish(const std::string& p, engine::VideoShowResult r) override {
        log_.Add("finish " + p + " " + ResultName(r));
    }

  private:
    testing_support::AdEventLog& log_;
};

// Puts an AdOverlay into the test world on a 1280 by 720 screen, with the video network
// initialized and its callbacks recorded. The helpers load ads but leave showing them to the test.
class AdOverlayTest : public testing_support::AdFixture {
  protected:
    void SetUp() override {
        AdFixture::SetUp();
        // The screen size is a static shared by the whole process, so it is saved here and put
        // back in TearDown.
        savedScreen = engine::Canvas::screenSize;
        engine::Canvas::screenSize = {1280.0f, 720.0f};
        auto owned = std::make_unique<AdOverlay>();
        // The pointer is taken before the move hands the overlay to the world, which owns it from
        // then on.
        overlay = owned.get();
        world->AddSystem(std::move(owned));
        // Added before Initialize, so the listener is in place for whatever initialization sets
        // off.
        engine::AdNetworks::Video().AddListener(&videoRecorder);
        engine::AdNetworks::Video().Initialize("1234567", true);
        Frames(1);  // both placements ready
    }
    void TearDown() override {
        // The recorder is a member of this fixture and dies with it, so the network must let go of
        // it first.
        engine::AdNetworks::Video().RemoveListener(&videoRecorder);
        engine::Canvas::screenSize = savedScreen;
        AdFixture::TearDown();
    }
    // Unscaled time keeps running when a test sets timeScale to 0.
    double Now() const { return engine::Time::unscaledTime; }
    // A press and release at `at`; returns whether the overlay took both.
    bool Click(Vector2 at) {
        const bool down = overlay->PointerDown(at, Now());
        const bool up = overlay->PointerUp(at, Now());
        EXPECT_EQ(down, up) << "a press and its release go the same way";
        return down && up;
    }
    // Reads the layout the overlay holds now, so the overlay must have taken in the ad before this
    // is called. The close button at (1184, 24), 72 square, gives (1220, 60).
    Vector2 ButtonCentre() const { return overlay->fullScreen().button.center(); }

    // Loads the ad and runs one frame so that it is ready; the caller decides when to show it.
    std::shared_ptr<engine::SearchInterstitialAd> SearchInterstitial() {
        auto ad = engine::AdNetworks::Search().CreateInterstitial("unit");
        ad->onAdClosed = [this] { events.Add("search closed"); };
        ad->LoadAd(request);
        Frames(1);
        return ad;
    }
    // Logs the reward and the closing separately, which is how a test tells a watched ad from a
    // skipped one.
    std::shared_ptr<engine::SearchRewardedAd> SearchRewarded() {
        auto ad = engine::AdNetworks::Search().CreateRewardedAd("unit");
        ad->onUserEarnedReward = [this](const engine::SearchReward&) { events.Add("search earned"); };
        ad->onAdClosed = [this] { events.Add("search closed"); };
        ad->LoadAd(request);
        Frames(1);
        return ad;
    }
    std::shared_ptr<engine::SocialInterstitialAd> SocialInterstitial() {
        auto ad = engine::AdNetworks::Social().CreateInterstitial("placement");
        ad->onDidClose = [this] { events.Add("social closed"); };
        ad->LoadAd();
        Frames(1);
        return ad;
    }

    engine::Vector2 savedScreen;
    AdOverlay* overlay = nullptr;
    engine::SearchAdRequest request;
    // events comes from a base class, so it is built before the recorder and destroyed after it.
    VideoRecorder videoRecorder{events};
};

// Every kind of full-screen ad gets its overlay, with the button where it is drawn: the close button a
// 72-pixel square 24 pixels in from the top-right corner, the rewarded video's skip button 200 wide.
TEST_F(AdOverlayTest, EachShownAdGetsItsOverlayAndButton) {
    // show returns the ad as a shared_ptr<void>, so ads of unrelated classes fit one table. The
    // video network is asked by placement name and has no ad object to return, hence its empty
    // pointers.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<void>()> show;
        Kind kind;
        AdNetwork network;
        engine::Rect button;
        bool buttonAtOnce;
    };
    // Measured from the right edge: 1280 - 24 - 72 = 1184 for the close button and 1280 - 24 - 200
    // = 1056 for the skip button.
    const engine::Rect close(1184, 24, 72, 72), skip(1056, 24, 200, 72);
    const Case cases[] = {
        {"search interstitial",
         [&] {
             auto ad = SearchInterstitial();
             ad->Show();
             return std::shared_ptr<void>(ad);
         },
         Kind::Interstitial, AdNetwork::Search, close, true},
        {"social interstitial",
         [&] {
             auto ad = SocialInterstitial();
             EXPECT_TRUE(ad->Show());
             return std::shared_ptr<void>(ad);
         },
         Kind::Interstitial, AdNetwork::Social, close, true},
        {"search rewarded",
         [&] {
             auto ad = SearchRewarded();
             ad->Show();
             return std::shared_ptr<void>(ad);
         },
         Kind::RewardedVideo, AdNetwork::Search, skip, true},
        {"video network, skippable placement",
         [&] {
             engine::AdNetworks::Video().Show("video");
             return std::shared_ptr<void>();
         },
         Kind::SkippableVideo, AdNetwork::Video, close, false},
        {"video network, rewarded placement",
         [&] {
             engine::AdNetworks::Video().Show("rewardedVideo");
             return std::shared_ptr<void>();
         },
         Kind::RewardedVideo, AdNetwork::Video, skip, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lets the overlay see that the previous row's ad is gone before the next one is shown.
        overlay->Update(Now());
        ASSERT_FALSE(overlay->covering());
        // Holds the ad until the end of the row, while the overlay and its network are checked.
        auto keep = c.show();
        // Brings the overlay up to date at the same moment, so no countdown time passes before the
        // checks.
        overlay->Update(Now());
        const AdOverlay::FullScreen& f = overlay->fullScreen();
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.network, c.network);
        EXPECT_EQ(f.button, c.button);
        EXPECT_EQ(f.buttonShown, c.buttonAtOnce);
        EXPECT_EQ(overlay->HitTest({640, 360}), Hit::Swallow) << "the ad covers the screen";
        // Three pixels from the bottom and two from the left, to show that the cover reaches the
        // edges.
        EXPECT_EQ(overlay->HitTest({2, 717}), Hit::Swallow);
        // The skippable video already has its button's place laid out, but until the button is
        // shown a press there is merely swallowed.
        EXPECT_EQ(overlay->HitTest(ButtonCentre()), c.buttonAtOnce ? Hit::Button : Hit::Swallow);
        // Ended the console's way: the overlay goes with it.
        std::string error;
        ASSERT_TRUE(ads->Simulated(c.network)->EndShown(engine::AdOutcome::Skip, "", error)) << error;
        overlay->Update(Now());
        EXPECT_FALSE(overlay->covering());
        EXPECT_EQ(overlay->HitTest({640, 360}), Hit::Pass);
        // Gives the ended ad's callbacks time to run before the next row shows another ad.
        Frames(2);
    }
}

TEST_F(AdOverlayTest, TheSkippableVideoCanBeClosedOnlyAfterFiveSeconds) {
    engine::Time::timeScale = 0.0f;  // the game's clock stops under an ad; the overlay counts real time
    engine::AdNetworks::Video().Show("video");
    Frames(1);
    EXPECT_EQ(events.Take(), Strings{"start video"});
    // The centre of the close button.
    const Vector2 close{1220, 60};
    Advance(2.0);
    EXPECT_FALSE(overlay->fullScreen().buttonShown);
    // Two of the five seconds have gone, which leaves 3.
    EXPECT_NEAR(overlay->fullScreen().secondsLeft, 3.0, 0.05);
    EXPECT_TRUE(Click(close)) << "swallowed, though no button is there yet";
    EXPECT_EQ(ads->Simulated(AdNetwork::Video)->Showing(), "video video");
    // 2.0 + 2.9 = 4.9 seconds, just short of five; the 0.2 that follows makes 5.1, just past it.
    Advance(2.9);
    EXPECT_FALSE(overlay->fullScreen().buttonShown);
    Advance(0.2);
    ASSERT_TRUE(overlay->fullScreen().buttonShown);
    // Compared exactly, because the countdown must stop at zero and not run negative.
    EXPECT_EQ(overlay->fullScreen().secondsLeft, 0.0);
    // Unlike a rewarded video, this kind does not end when its countdown is out.
    Advance(30.0);
    EXPECT_EQ(ads->Simulated(AdNetwork::Video)->Showing(), "video video") << "it waits to be closed";
    EXPECT_TRUE(Click(close));
    EXPECT_EQ(ads->Simulated(AdNetwork::Video)->Showing(), "none");
    // No Update runs between the click and this check, so the closing click itself must clear the
    // cover.
    EXPECT_FALSE(overlay->covering());
    Frames(1);
    EXPECT_EQ(events.Take(), Strings{"finish video skipped"}) << "closed: the finish result is skipped";
}

// A rewarded video left to run ends by itself when its countdown is out, as watched; skipped earlier,
// it ends closed early with no reward. Both networks' rewarded kinds.
TEST_F(AdOverlayTest, RewardedCountdownEarnsTheRewardAndSkipDoesNot) {
    // skip chooses between pressing the button and waiting; ends lists the whole row's events in
    // order, including the start the video network reports.
    struct Case {
        const char* what;
        bool skip;
        bool searchNetwork;
        Strings ends;
    };
    const Case cases[] = {
        {"search, watched", false, true, {"search earned", "search closed"}},
        {"search, skipped", true, true, {"search closed"}},
        {"video, watched", false, false, {"start rewardedVideo", "finish rewardedVideo finished"}},
        {"video, skipped", true, false, {"start rewardedVideo", "finish rewardedVideo skipped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the branch so that the search ad lives to the end of the row; it stays
        // empty for the video network.
        std::shared_ptr<engine::SearchRewardedAd> keep;
        if (c.searchNetwork) {
            keep = SearchRewarded();
            keep->Show();
        } else {
            // Depends on the frame run in SetUp, or on the frames at the end of the previous row,
            // to have the placement ready.
            ASSERT_TRUE(ads->SimulatedVideo()->IsReady("rewardedVideo"));
            engine::AdNetworks::Video().Show("rewardedVideo");
        }
        const engine::SimulatedAdNetwork* network =
            ads->Simulated(c.searchNetwork ? AdNetwork::Search : AdNetwork::Video);
        // Remembered as text, so the later checks work for either network without knowing its
        // wording.
        const std::string showing = network->Showing();
        Advance(10.0);
        ASSERT_EQ(overlay->fullScreen().kind, Kind::RewardedVideo);
        // The countdown is 15 seconds, so 5 remain after 10.
        EXPECT_NEAR(overlay->fullScreen().secondsLeft, 5.0, 0.05);
        EXPECT_EQ(network->Showing(), showing);
        if (c.skip) {
            EXPECT_TRUE(Click(ButtonCentre()));
            EXPECT_EQ(network->Showing(), "none");
        } else {
            // 10 + 4.9 = 14.9 seconds, still showing; another 0.2 makes 15.1 and the ad ends with
            // no press.
            Advance(4.9);
            EXPECT_EQ(network->Showing(), showing) << "still counting down";
            Advance(0.2);
            EXPECT_EQ(network->Showing(), "none") << "ended by itself";
        }
        EXPECT_FALSE(overlay->covering());
        Frames(2);
        // Take empties the log, so the next row starts with no events.
        EXPECT_EQ(events.Take(), c.ends);
        Frames(1);  // the video network prepares the placement again
    }
}

// The first ad is skipped after 12 seconds, so a clock carried over would leave the second with 3
// seconds instead of 15.
TEST_F(AdOverlayTest, ANewAdRestartsTheClock) {
    auto first = SearchRewarded();
    first->Show();
    Advance(12.0);
    EXPECT_TRUE(Click(ButtonCentre()));
    auto second = SearchRewarded();
    second->Show();
    overlay->Update(Now());
    EXPECT_NEAR(overlay->fullScreen().secondsLeft, 15.0, 0.05) << "the second ad's own countdown";
    // With a carried-over clock this would be 12 + 5 = 17 seconds, past the end of the countdown,
    // and the ad would be gone.
    Advance(5.0);
    EXPECT_EQ(ads->Simulated(AdNetwork::Search)->Showing(), "rewarded");
}

// Banners are 50 points high (100 pixels on a 720-pixel screen): the search network's at the top, the
// social network's at its position or its offset from the top. A tap on a strip is the banner's.
TEST_F(AdOverlayTest, BannerStripsSitWhereTheirNetworksPlaceThem) {
    auto banner = engine::AdNetworks::Search().CreateBannerView("unit", engine::SearchAdSize::SmartBanner,
                                                                engine::SearchAdPosition::Top);
    banner->LoadAd(request);
    Frames(1);
    ASSERT_EQ(overlay->banners().size(), 1u);
    EXPECT_EQ(overlay->banners()[0].network, AdNetwork::Search);
    EXPECT_EQ(overlay->banners()[0].strip, engine::Rect(0, 0, 1280, 100));
    // A banner takes presses on its strip without counting as a cover over the screen.
    EXPECT_FALSE(overlay->covering());
    EXPECT_EQ(overlay->HitTest({640, 50}), Hit::Swallow);
    EXPECT_FALSE(overlay->PointerDown({640, 150}, Now())) << "below the strip the game gets the press";
    EXPECT_FALSE(overlay->PointerUp({640, 150}, Now()));
    banner->Destroy();
    // The strips are rebuilt from what is showing, so a destroyed banner is gone after an update.
    overlay->Update(Now());
    EXPECT_TRUE(overlay->banners().empty());

    // One view serves every row below: showing it again moves its strip, so there must still be
    // just one.
    auto view = engine::AdNetworks::Social().CreateAdView("placement", engine::SocialAdSize::BannerHeight50);
    view->LoadAd();
    Frames(1);
    struct Case {
        const char* what;
        std::function<bool()> show;
        float top;
    };
    // A point is two pixels here: 30 points down gives 60, the bottom is 720 - 100 = 620, and 400
    // points would be 800, which is held back to 620.
    const Case cases[] = {
        {"top", [&] { return view->Show(engine::SocialAdPosition::Top); }, 0.0f},
        {"bottom", [&] { return view->Show(engine::SocialAdPosition::Bottom); }, 620.0f},
        {"30 points down", [&] { return view->Show(30.0); }, 60.0f},
        {"past the bottom: kept on screen", [&] { return view->Show(400.0); }, 620.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.show());
        overlay->Update(Now());
        ASSERT_EQ(overlay->banners().size(), 1u);
        EXPECT_EQ(overlay->banners()[0].network, AdNetwork::Social);
        EXPECT_EQ(overlay->banners()[0].strip, engine::Rect(0, c.top, 1280, 100));
        EXPECT_TRUE(Click({640, c.top + 50}));
        // One pixel above the strip where there is room; a strip at the top has nothing above it,
        // so the point just below is used.
        const float beside = c.top > 0 ? c.top - 1 : c.top + 101;  // just off the strip
        EXPECT_EQ(overlay->HitTest({640, beside}), Hit::Pass);
    }

    // Under a full-screen ad the presses are the ad's everywhere, the banner's strip included.
    auto ad = SearchInterstitial();
    ad->Show();
    // This point lies on the banner's strip, which the last row left at 620 to 720, yet the press
    // goes to the ad and leaves it open.
    EXPECT_TRUE(Click({640, 700}));
    EXPECT_EQ(ads->Simulated(AdNetwork::Search)->Showing(), "interstitial") << "only the button closes it";
}

// Closing needs both halves of a click on the button, while anything pressed or released under the
// ad is kept from the game.
TEST_F(AdOverlayTest, PressesAreSwallowedAndOnlyAPressAndReleaseOnTheButtonCloses) {
    EXPECT_FALSE(Click({640, 360})) << "no ad: the game gets the click";
    auto ad = SearchInterstitial();
    ad->Show();
    // No frame or Update runs after Show, so the first press itself has to find the new ad.
    const Vector2 close = {1220, 60}, elsewhere = {640, 360};
    // Pressed on the button, let go off it: nothing closes.
    EXPECT_TRUE(overlay->PointerDown(close, Now()));
    EXPECT_TRUE(overlay->PointerUp(elsewhere, Now()));
    EXPECT_EQ(ads->Simulated(AdNetwork::Search)->Showing(), "interstitial");
    // Pressed off it, let go on it: nothing closes either.
    EXPECT_TRUE(overlay->PointerDown(elsewhere, Now()));
    EXPECT_TRUE(overlay->PointerUp(close, Now()));
    EXPECT_EQ(ads->Simulated(AdNetwork::Search)->Showing(), "interstitial");
    // A release under the ad of a press made before it is the ad's too.
    ad->onAdClosed = [this] { events.Add("search closed"); };
    // The earlier pairs are complete, so this release has no press the overlay knows of. It is
    // still swallowed, and it closes nothing.
    EXPECT_TRUE(overlay->PointerUp(elsewhere, Now()));
    EXPECT_TRUE(Click(close));
    EXPECT_EQ(ads->Simulated(AdNetwork::Search)->Showing(), "none");
    Frames(1);
    EXPECT_EQ(events.Take(), Strings{"search closed"});
    // With the ad gone, the same point belongs to the game again.
    EXPECT_FALSE(Click(elsewhere));
}

// The screen changes after the overlay was made, so the layout must follow the current size and
// not one stored at construction.
TEST_F(AdOverlayTest, TheLayoutScalesWithTheScreenHeight) {
    engine::Canvas::screenSize = {960.0f, 540.0f};
    auto ad = SearchRewarded();
    ad->Show();
    overlay->Update(Now());
    // 540 / 720 = 0.75, so the 24-pixel margin becomes 18 and the 200 by 72 button becomes 150 by
    // 54.
    EXPECT_EQ(overlay->fullScreen().button, engine::Rect(960 - 18 - 150, 18, 150, 54));
    // Points scale by the same factor: two pixels each at 720, 1.5 at 540.
    EXPECT_FLOAT_EQ(AdOverlay::PointPixels(), 1.5f);
}

}  // namespace
