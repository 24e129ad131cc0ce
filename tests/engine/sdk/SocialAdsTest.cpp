// The simulated social network: the 50-point banner shown at top, bottom or an offset with its impression;
// the interstitial whose close raises "did close" and "activity destroyed" together; ads registered with a
// scene object go quiet with it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/sdk/SimulatedSocialAds.h"
#include "tests/engine/sdk/AdTestSupport.h"

namespace {

using engine::AdKind;
using engine::AdNetwork;
using engine::AdOutcome;
using engine::SocialAdPosition;
using Strings = std::vector<std::string>;

// Fixture for the social network tests. Its ads are registered with the owner object, which ties
// their callbacks to that object's life.
class SocialAdsTest : public testing_support::AdFixture {
  protected:
    void SetUp() override {
        AdFixture::SetUp();
        social = dynamic_cast<engine::SimulatedSocialAds*>(ads->Simulated(AdNetwork::Social));
        ASSERT_NE(social, nullptr);
        owner = world->CreateGameObject("Ads");
    }
    // The "banner" prefix tells these entries from the interstitial's, since both kinds write to
    // the same log.
    std::shared_ptr<engine::SocialAdView> Banner() {
        auto view = engine::AdNetworks::Social().CreateAdView("banner-placement",
                                                              engine::SocialAdSize::BannerHeight50);
        view->Register(owner);
        view->onDidLoad = [this] { events.Add("banner did load"); };
        view->onDidFail = [this](const std::string& e) { events.Add("banner did fail: " + e); };
        view->onWillLogImpression = [this] { events.Add("banner impression"); };
        return view;
    }
    // A test that replaces onDidClose must log "did close" itself, because the new handler takes
    // the place of this one.
    std::shared_ptr<engine::SocialInterstitialAd> Interstitial() {
        auto ad = engine::AdNetworks::Social().CreateInterstitial("interstitial-placement");
        ad->Register(owner);
        ad->onDidLoad = [this] { events.Add("did load"); };
        ad->onDidFail = [this](const std::string& e) { events.Add("did fail: " + e); };
        ad->onWillLogImpression = [this] { events.Add("impression"); };
        ad->onDidClose = [this] { events.Add("did close"); };
        ad->onActivityDestroyed = [this] { events.Add("activity destroyed"); };
        return ad;
    }

    engine::SimulatedSocialAds* social = nullptr;
    // Belongs to the world. It must not be used once a test has destroyed it and the frame has
    // ended.
    engine::GameObject* owner = nullptr;
};

// Takes a banner through load, show, move and dispose. Loading and showing are separate steps
// here: Show returns false until the load has been answered, and a loaded banner stays off screen
// until Show is called.
TEST_F(SocialAdsTest, InitialisesAtOnceAndTheBannerShowsOnlyOnceLoaded) {
    EXPECT_FALSE(engine::AdNetworks::Social().IsInitialized());
    engine::AdNetworks::Social().Initialize();
    EXPECT_TRUE(engine::AdNetworks::Social().IsInitialized())
        << "a second adapter must see it initialised at once";

    auto view = Banner();
    view->LoadAd();
    EXPECT_FALSE(view->Show(SocialAdPosition::Top)) << "still loading: nothing shown";
    EXPECT_FALSE(view->IsValid());
    Frames(1);
    EXPECT_EQ(events.Take(), Strings{"banner did load"});
    EXPECT_TRUE(view->IsValid());
    EXPECT_EQ(social->Showing(), "none") << "a loaded banner is not shown by itself";

    ASSERT_TRUE(view->Show(SocialAdPosition::Top));
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(social->Showing(), "banner");
    Frames(1);
    EXPECT_EQ(events.Take(), Strings{"banner impression"});

    // Re-placing a banner on screen (a rotation) moves it: no second impression, no second count.
    ASSERT_TRUE(view->Show(100.0));
    SocialAdPosition position;
    double y = 0;
    // Fills in position and y, which is why the assertion is fatal: on failure position would be
    // read without a value.
    ASSERT_TRUE(social->BannerPlacement(position, y));
    EXPECT_EQ(position, SocialAdPosition::Custom);
    EXPECT_EQ(y, 100.0);
    Frames(1);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(social->ShownCount(AdKind::Banner), 1);

    view->Dispose();
    // Dispose acts at once and for good; the view is still held but can no longer be shown.
    EXPECT_EQ(social->Showing(), "none");
    EXPECT_FALSE(view->IsValid());
    EXPECT_FALSE(view->Show(SocialAdPosition::Bottom));
}

TEST_F(SocialAdsTest, ClosingTheInterstitialRaisesDidCloseThenActivityDestroyedInOneFrame) {
    std::shared_ptr<engine::SocialInterstitialAd> ad = Interstitial();
    // As the game does: the close handler disposes the ad and loads the next one.
    ad->onDidClose = [&] {
        events.Add("did close");
        ad->Dispose();
        ad = Interstitial();
        ad->LoadAd();
    };
    ad->LoadAd();
    Frames(1);
    ASSERT_TRUE(ad->Show());
    // The first Show used up the ad, so the second returns false without raising an event.
    EXPECT_FALSE(ad->Show()) << "shown once";
    Frames(1);
    EXPECT_EQ(events.Take(), (Strings{"did load", "impression"}));
    EXPECT_EQ(social->Showing(), "interstitial");

    std::string error;
    ASSERT_TRUE(social->EndShown(AdOutcome::Skip, "", error)) << error;
    Frames(1);
    // Read from entries directly because Take returns the texts without their frame numbers. The
    // size check is fatal so that the indexing below stays in range.
    ASSERT_EQ(events.entries.size(), 2u);
    EXPECT_EQ(events.entries[0].frame, events.entries[1].frame);
    EXPECT_EQ(events.Take(), (Strings{"did close", "activity destroyed"}));
    Frames(1);
    EXPECT_EQ(events.Take(), Strings{"did load"}) << "the next load answers after the pair";
    EXPECT_EQ(social->ShownCount(AdKind::Interstitial), 1);
}

TEST_F(SocialAdsTest, OutcomePolicyAndFillNeverEndAndFailWithTheNetworksEvents) {
    struct Case {
        const char* outcome;
        Strings after;
    };
    // Complete and skip look the same because an interstitial has no reward to grant. A failure
    // raises neither of the two closing events.
    const Case cases[] = {
        {"complete", {"impression", "did close", "activity destroyed"}},
        {"skip", {"impression", "did close", "activity destroyed"}},
        {"fail", {"impression", "did fail: The ad failed to show."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        SetPolicy(AdNetwork::Social, {std::string("outcome=") + c.outcome});
        auto ad = Interstitial();
        ad->LoadAd();
        Frames(1);
        // Drops "did load", so the comparison starts with the impression.
        events.Take();
        ASSERT_TRUE(ad->Show());
        Frames(1);
        EXPECT_EQ(events.Take(), c.after);
        EXPECT_EQ(social->Showing(), "none");
    }
    // The loop leaves the outcome at "fail", so it is put back to manual along with switching the
    // fill off.
    SetPolicy(AdNetwork::Social, {"fill=never", "outcome=manual"});
    auto view = Banner();
    auto ad = Interstitial();
    view->LoadAd();
    ad->LoadAd();
    Frames(1);
    EXPECT_EQ(events.Take(), (Strings{"banner did fail: No fill", "did fail: No fill"}));
    // Show reports an ad that never loaded through its return value alone.
    EXPECT_FALSE(ad->Show());
    EXPECT_FALSE(view->Show(SocialAdPosition::Top));
}

TEST_F(SocialAdsTest, AdsRegisteredWithAnObjectGoQuietWhenItIsDestroyed) {
    // Delays the answers so that the owner is gone before they fall due. Without the delay they
    // could arrive in the same frame in which the object is destroyed.
    SetPolicy(AdNetwork::Social, {"latency=0.5"});
    auto view = Banner();
    auto ad = Interstitial();
    view->LoadAd();
    ad->LoadAd();
    engine::Destroy(owner);  // gone at the end of the next frame, before the answers are due
    // Twice the latency, so the silence cannot come from answers that are still waiting.
    Advance(1.0);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_FALSE(ad->Show());
    EXPECT_EQ(social->Showing(), "none");
}

}  // namespace
