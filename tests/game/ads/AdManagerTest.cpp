// The ad mediator with its three adapters on one object, from a fixture scene, on the simulated
// networks: for each operation and each combination of what the networks have ready, which single ad
// is shown (read from the networks' own shown counts); the single-network operations; and a second load
// of the scene keeping the first mediator and its loaded ads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdManager.h"
#include "game/ads/FacebookAds.h"
#include "game/ads/GoogleAds.h"
#include "game/ads/VantorAds.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using adstest::Strings;
using engine::AdKind;
using engine::AdNetwork;

const std::filesystem::path kScene = adstest::kFixtures / "scenes/ads_mediator.json";

// What the networks have ready when the operation runs.
struct Ready {
    bool social = false;         // the social interstitial
    bool search = false;         // the search interstitial and rewarded video
    bool video = false;          // the video network's skippable placement
    bool rewardedVideo = false;  // the video network's rewarded placement
};

class AdManagerTest : public adstest::AdsFixture {
  protected:
    // A fresh world with the mediator scene loaded and started, the networks filled as `ready` says.
    void Rig(const Ready& ready) {
        TearDown();
        SetUp();
        SetPolicy(AdNetwork::Social, {ready.social ? "fill=always" : "fill=never"});
        SetPolicy(AdNetwork::Search, {ready.search ? "fill=always" : "fill=never"});
        SetPolicy(AdNetwork::Video, {"fill=never"});
        LoadScene();
        Frames(2);  // Start, then the answers
        if (ready.video) video->AnnounceReady("video");
        if (ready.rewardedVideo) video->AnnounceReady("rewardedVideo");
        Frames(1);
        ASSERT_EQ(FacebookAds::Instance->isLoadedIntrestitial, ready.social);
        ASSERT_EQ(GoogleAds::Instance->interstitial->IsLoaded(), ready.search);
        ASSERT_EQ(VantorAds::Instance->isloadedVideoAd, ready.video);
        ASSERT_EQ(VantorAds::Instance->isloadedRewardedVideoAd, ready.rewardedVideo);
        NewLines();
    }
    void LoadScene() {
        std::string error;
        ASSERT_TRUE(world->LoadSceneFile(kScene, 0, &error)) << error;
    }
    // Every full-screen ad shown so far: s social interstitial, g search interstitial, q search rewarded,
    // v video placement, r video rewarded placement.
    std::string Shown() const {
        std::string out;
        out += std::string(social->ShownCount(AdKind::Interstitial), 's');
        out += std::string(search->ShownCount(AdKind::Interstitial), 'g');
        out += std::string(search->ShownCount(AdKind::Rewarded), 'q');
        out += std::string(video->ShownCount(AdKind::Video), 'v');
        out += std::string(video->ShownCount(AdKind::Rewarded), 'r');
        return out.empty() ? "-" : out;
    }
    int ObjectsNamed(const std::string& name) const {
        int n = 0;
        world->ForEachObject([&](engine::GameObject* go) { n += go->name() == name; });
        return n;
    }
};

TEST_F(AdManagerTest, EachInterstitialOperationShowsTheFirstReadyNetworkOfItsOrderAndNeverTwo) {
    // Combinations in the order social, search, video: 000, 001, 010, 011, 100, 101, 110, 111.
    struct Row {
        const char* operation;
        const char* shown[8];
    };
    const Row rows[] = {
        {"Intrestitial_Facebook_First", {"-", "v", "g", "g", "s", "s", "s", "s"}},
        {"Intrestitial_Google_First", {"-", "v", "g", "g", "s", "s", "g", "g"}},
        {"admob_vantor", {"-", "v", "g", "g", "-", "v", "g", "g"}},
        {"Intrestitial_Vantor_First", {"-", "v", "g", "v", "s", "v", "s", "v"}},
    };
    for (const Row& row : rows) {
        for (int combo = 0; combo < 8; ++combo) {
            Ready ready;
            ready.social = combo & 4;
            ready.search = combo & 2;
            ready.video = combo & 1;
            SCOPED_TRACE(std::string(row.operation) + " with social " + std::to_string(ready.social) +
                         ", search " + std::to_string(ready.search) + ", video " +
                         std::to_string(ready.video));
            Rig(ready);
            if (HasFatalFailure()) return;
            const auto interstitialBefore = GoogleAds::Instance->interstitial;
            Call(AdManager::Instance.get(), row.operation);
            EXPECT_EQ(Shown(), row.shown[combo]);
            Frames(1);
            EXPECT_EQ(Shown(), row.shown[combo]) << "nothing more a frame later";

            const Strings lines = NewLines();
            if (combo == 0 && std::string(row.operation) == "Intrestitial_Vantor_First") {
                // Ends in the search network with nothing loaded: the line, and a new (failing) load.
                EXPECT_EQ(lines,
                          (Strings{"Interstitial is not ready yet",
                                   "HandleInterstitialFailedToLoad event received with message: No fill."}));
                EXPECT_NE(GoogleAds::Instance->interstitial, interstitialBefore);
            } else if (combo == 0) {
                EXPECT_TRUE(lines.empty())
                    << "nothing shown, logged or requested: " << testing::PrintToString(lines);
                EXPECT_EQ(GoogleAds::Instance->interstitial, interstitialBefore);
            }
        }
    }
}

TEST_F(AdManagerTest, RewardedVideoPrefersTheVideoNetworkThenAsksTheSearchNetwork) {
    struct Case {
        bool rewardedVideo, search;
        const char* shown;
        Strings lines;  // in the call and the frame after
    };
    const Case cases[] = {
        {false,
         false,
         "-",
         {"Rewarded ad is not ready yet",
          "HandleRewardedAdFailedToLoad event received with message: No fill."}},
        {false, true, "q", {"HandleRewardedAdOpening event received"}},
        {true, false, "r", {"OnvantorAdDidStart"}},
        {true, true, "r", {"OnvantorAdDidStart"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("video ") + (c.rewardedVideo ? "ready" : "not ready") + ", search " +
                     (c.search ? "ready" : "not ready"));
        Ready ready;
        ready.search = c.search;
        ready.rewardedVideo = c.rewardedVideo;
        ready.video = true;  // the skippable placement is never shown for a reward
        Rig(ready);
        if (HasFatalFailure()) return;
        Call(AdManager::Instance.get(), "RewardedVideo");
        Frames(1);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(NewLines(), c.lines);
    }
}

TEST_F(AdManagerTest, TheSingleNetworkOperationsCallTheirOneAdapter) {
    struct Case {
        const char* operation;
        const char* shown;
        const char* searchShowing;
        const char* socialBanner;  // where the social banner is after the call
    };
    const Case cases[] = {
        {"Google_Show_Intrestitial", "g", "interstitial", "none"},
        {"Google_Show_RewardedAd", "q", "rewarded", "none"},
        {"FB_Show_Intrestitial", "s", "none", "none"},
        {"Vantor_VideoAd", "v", "none", "none"},
        {"Google_Show_Banner", "-", "banner", "none"},
        {"FB_Show_Banner", "-", "none", "top"},
    };
    Ready all;
    all.social = all.search = all.video = all.rewardedVideo = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        Rig(all);
        if (HasFatalFailure()) return;
        Call(AdManager::Instance.get(), c.operation);
        Frames(1);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(search->Showing(), c.searchShowing);
        engine::SocialAdPosition position;
        double y = 0;
        const bool banner = social->BannerPlacement(position, y);
        EXPECT_EQ(banner ? (position == engine::SocialAdPosition::Top ? "top" : "other") : "none",
                  std::string(c.socialBanner));
    }

    // Hiding: the search banner goes at once; the social one goes and a fresh one loads hidden.
    Rig(all);
    Call(AdManager::Instance.get(), "Google_Show_Banner");
    Call(AdManager::Instance.get(), "FB_Show_Banner");
    Frames(1);
    EXPECT_EQ(search->Showing(), "banner");
    Call(AdManager::Instance.get(), "Google_Hide_Banner");
    EXPECT_EQ(search->Showing(), "none");
    NewLines();
    Call(AdManager::Instance.get(), "FB_Hide_Banner");
    EXPECT_EQ(NewLines(), Strings{"AdViewTest was destroyed!"});
    engine::SocialAdPosition position;
    double y = 0;
    EXPECT_FALSE(social->BannerPlacement(position, y));
}

TEST_F(AdManagerTest, ASecondLoadOfTheSceneKeepsTheFirstMediatorAndItsLoadedAds) {
    Ready all;
    all.social = all.search = all.video = all.rewardedVideo = true;
    Rig(all);
    if (HasFatalFailure()) return;
    AdManager* first = AdManager::Instance.get();
    GoogleAds* google = GoogleAds::Instance.get();
    FacebookAds* facebook = FacebookAds::Instance.get();
    VantorAds* vantor = VantorAds::Instance.get();
    engine::GameObject* menu = world->FindByPath("Menu");
    ASSERT_NE(menu, nullptr);

    LoadScene();
    Frames(3);
    EXPECT_EQ(AdManager::Instance, first);
    EXPECT_EQ(GoogleAds::Instance, google);
    EXPECT_EQ(FacebookAds::Instance, facebook);
    EXPECT_EQ(VantorAds::Instance, vantor);
    EXPECT_EQ(first->gameObject(), google->gameObject()) << "the adapters share the mediator's object";
    EXPECT_EQ(ObjectsNamed("AdManager"), 1) << "the later copy removed its object";
    EXPECT_EQ(ObjectsNamed("Menu"), 1);
    EXPECT_NE(world->FindByPath("Menu"), nullptr);
    EXPECT_TRUE(NewLines().empty()) << "the later copy's adapters never started: no loads";

    // The ads loaded before the second load are still there to show.
    EXPECT_TRUE(google->interstitial->IsLoaded());
    EXPECT_TRUE(google->isloadedRewardedAd());
    EXPECT_TRUE(facebook->isLoadedIntrestitial);
    EXPECT_TRUE(vantor->isloadedVideoAd);
    Call(first, "Intrestitial_Google_First");
    EXPECT_EQ(Shown(), "g");
    Call(first, "Intrestitial_Facebook_First");
    EXPECT_EQ(Shown(), "sg");
    Call(first, "Intrestitial_Vantor_First");
    EXPECT_EQ(Shown(), "sgv");
}

TEST_F(AdManagerTest, OnlyTheFirstCopyBecomesTheMediator) {
    auto* first = world->CreateGameObject("First")->AddComponent<AdManager>();
    EXPECT_EQ(AdManager::Instance, first);
    auto* second = world->CreateGameObject("Second")->AddComponent<AdManager>();
    EXPECT_EQ(AdManager::Instance, first);
    (void)second;
    Frames(1);
    EXPECT_EQ(ObjectsNamed("Second"), 0);
    EXPECT_EQ(ObjectsNamed("First"), 1);
    for (const char* method : {"Intrestitial_Facebook_First", "Intrestitial_Google_First", "admob_vantor",
                               "Intrestitial_Vantor_First", "RewardedVideo", "Google_Show_Banner",
                               "Google_Hide_Banner", "Google_Show_Intrestitial", "Google_Show_RewardedAd",
                               "FB_Show_Banner", "FB_Hide_Banner", "FB_Show_Intrestitial", "Vantor_VideoAd"})
        EXPECT_NE(first->type()->FindMethod(method), nullptr) << method;
}

}  // namespace
