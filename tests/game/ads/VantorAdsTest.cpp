// The video-network adapter on the simulated network: ready flags from the network's notices, shows only
// what the network reports ready, and the rewarded placement's result turned into exactly one
// RewardPlayer or OnAdSkiped.
#include <gtest/gtest.h>

#include <string>

#include "game/ads/VantorAds.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using adstest::Strings;
using engine::AdKind;
using engine::AdNetwork;
using engine::AdOutcome;

// The adapter keeps one ready flag per placement, set by the network's notices and cleared by a
// finish or an error. The tests check those flags against what the simulated network itself
// reports.
class VantorAdsTest : public adstest::AdsFixture {
  protected:
    void SetUp() override {
        // The base set-up runs first because SetPolicy needs the simulated network it prepares.
        // One test also calls TearDown and SetUp itself to start afresh.
        AdsFixture::SetUp();
        // Placements come back ready 1 s after a finish, so the cleared flag can be seen in between.
        SetPolicy(AdNetwork::Video, {"latency=1"});
    }
    VantorAds* Make(const char* name = "AdManager") {
        auto* v = world->CreateGameObject(name)->AddComponent<VantorAds>();
        v->gameId = "1234567";
        v->videoPlacement = "video";
        v->RewardVideoPlacement = "rewardedVideo";
        return v;
    }
    // Started, and both placements announced ready.
    VantorAds* MakeReady() {
        VantorAds* v = Make();
        Frames(1);
        // The frame above starts the adapter and initialises the network; 1.1 s then passes the 1
        // s latency set in SetUp, so both ready notices have arrived.
        Advance(1.1);
        EXPECT_TRUE(v->isloadedVideoAd);
        EXPECT_TRUE(v->isloadedRewardedVideoAd);
        // Drops whatever was logged so far, so a test's first NewLines starts from its own
        // actions.
        NewLines();
        return v;
    }
    void End(AdOutcome outcome) {
        std::string error;
        ASSERT_TRUE(video->EndShown(outcome, "Video player error", error)) << error;
        Frames(1);
    }
};

TEST_F(VantorAdsTest, StartListensAndInitialisesAndTheNoticesSetTheFlags) {
    VantorAds* v = Make();
    EXPECT_EQ(VantorAds::Instance, v);
    Frames(1);
    EXPECT_TRUE(video->IsInitialized());
    // Being initialised is not being ready: the flags wait for the notices, which are still a
    // second away.
    EXPECT_FALSE(v->isloadedVideoAd);
    Advance(1.1);
    EXPECT_TRUE(v->isloadedVideoAd);
    EXPECT_TRUE(v->isloadedRewardedVideoAd);

    // Any placement other than the rewarded one counts as the skippable video.
    v->isloadedVideoAd = false;
    // The flag was cleared by hand just above, so finding it set again proves that this notice did
    // it.
    video->AnnounceReady("banner-ish");
    Frames(1);
    EXPECT_TRUE(v->isloadedVideoAd);
    EXPECT_TRUE(NewLines().empty());
}

TEST_F(VantorAdsTest, TheRewardedResultCallsTheMissionOnceAndClearsTheFlag) {
    struct Case {
        AdOutcome outcome;
        int rewards, skips;
    };
    // Only a completed video rewards; a skipped one and a failed one both count as a skip.
    const Case cases[] = {{AdOutcome::Complete, 1, 0}, {AdOutcome::Skip, 0, 1}, {AdOutcome::Fail, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::AdOutcomeName(c.outcome));
        // Each case gets a new world and counts from zero. The first pass discards the set-up the
        // test framework made, and the framework's own TearDown later pairs with the last SetUp
        // here.
        TearDown();
        SetUp();
        MakeMission();
        VantorAds* v = MakeReady();
        v->ShowRewardedAd();
        EXPECT_EQ(video->Showing(), "video rewardedVideo");
        Frames(1);
        EXPECT_EQ(NewLines(), Strings{"OnvantorAdDidStart"});
        End(c.outcome);
        EXPECT_TRUE(NewLines().empty()) << "the mission took the outcome without a word";
        EXPECT_EQ(Rewards(), c.rewards);
        EXPECT_EQ(Skips(), c.skips);
        // End runs a single frame, far less than the 1 s latency, so the cleared flag is visible
        // here before the 1.1 s below brings the next notice.
        EXPECT_FALSE(v->isloadedRewardedVideoAd);
        EXPECT_TRUE(v->isloadedVideoAd) << "the other placement is untouched";
        EXPECT_EQ(video->ShownCount(AdKind::Rewarded), 1);
        Advance(1.1);
        EXPECT_TRUE(v->isloadedRewardedVideoAd) << "ready again when the network says so";
        EXPECT_EQ(Rewards() + Skips(), 1) << "one outcome per video";
    }
}

TEST_F(VantorAdsTest, AFinishedSkippableVideoClearsOnlyItsFlagAndCallsNothing) {
    MakeMission();
    VantorAds* v = MakeReady();
    v->ShowVideoAd();
    EXPECT_EQ(video->Showing(), "video video");
    Frames(1);
    // The same outcome that rewards on the other placement does nothing here: the placement
    // decides whether the mission is called.
    End(AdOutcome::Complete);
    EXPECT_FALSE(v->isloadedVideoAd);
    EXPECT_TRUE(v->isloadedRewardedVideoAd);
    EXPECT_EQ(Rewards(), 0);
    EXPECT_EQ(Skips(), 0);
    EXPECT_EQ(NewLines(), Strings{"OnvantorAdDidStart"});
    EXPECT_EQ(video->ShownCount(AdKind::Video), 1);
}

TEST_F(VantorAdsTest, AnErrorClearsBothFlagsUntilTheNextReadyNotice) {
    VantorAds* v = MakeReady();
    video->ReportError("Network down");
    Frames(1);
    EXPECT_EQ(NewLines(), Strings{"OnVantorDidError"}) << "the network's message is not logged";
    EXPECT_FALSE(v->isloadedVideoAd);
    EXPECT_FALSE(v->isloadedRewardedVideoAd);
    // After an error the flags recover one at a time: a notice for one placement leaves the other
    // one cleared.
    video->AnnounceReady("rewardedVideo");
    Frames(1);
    EXPECT_TRUE(v->isloadedRewardedVideoAd);
    EXPECT_FALSE(v->isloadedVideoAd);
}

TEST_F(VantorAdsTest, AShowCallForAPlacementTheNetworkDoesNotReportReadyShowsNothing) {
    MakeMission();
    // Set before the adapter starts, so no placement becomes ready. MakeReady cannot be used here
    // because it expects both flags set.
    SetPolicy(AdNetwork::Video, {"fill=never"});
    VantorAds* v = Make();
    Frames(1);
    Advance(1.1);
    v->isloadedRewardedVideoAd = true;  // the flag says ready, the network does not
    v->isloadedVideoAd = true;
    v->ShowRewardedAd();
    v->ShowVideoAd();
    Frames(2);
    EXPECT_EQ(video->Showing(), "none");
    EXPECT_EQ(video->ShownCount(AdKind::Rewarded), 0);
    EXPECT_EQ(video->ShownCount(AdKind::Video), 0);
    EXPECT_EQ(Skips(), 0) << "nothing was shown, so nothing failed";
    // The refused show leaves the flag as it was; a finished video or an error would have cleared
    // it.
    EXPECT_TRUE(v->isloadedRewardedVideoAd);
    EXPECT_TRUE(NewLines().empty());
}

TEST_F(VantorAdsTest, NoMissionManagerMeansOneLineAndNoCrash) {
    VantorAds* v = MakeReady();
    v->ShowRewardedAd();
    Frames(1);
    End(AdOutcome::Complete);
    EXPECT_EQ(NewLines(), (Strings{"OnvantorAdDidStart", "Rewarded video ended with no mission to reward"}));
    EXPECT_FALSE(v->isloadedRewardedVideoAd);
}

TEST_F(VantorAdsTest, ADestroyedAdapterHearsNothingMoreAndTheNextCopyTakesOver) {
    VantorAds* first = MakeReady();
    // Destruction takes effect by the end of the next frame, so one has to pass before Instance
    // reads as empty, and first must not be used after that.
    engine::Destroy(first->gameObject());
    Frames(1);
    EXPECT_FALSE(VantorAds::Instance);
    VantorAds* next = Make("Next");
    EXPECT_EQ(VantorAds::Instance, next);
    Frames(1);
    // Announced by hand, so there is no latency to wait for. The destroyed adapter must have
    // stopped listening by now, or this notice would reach a dead object.
    video->AnnounceReady("video");
    Frames(1);
    EXPECT_TRUE(next->isloadedVideoAd);
    EXPECT_TRUE(NewLines().empty());
    for (const char* field : {"gameId", "testMode", "videoPlacement", "RewardVideoPlacement",
                              "isloadedVideoAd", "isloadedRewardedVideoAd"})
        EXPECT_NE(next->type()->FindField(field), nullptr) << field;
    Call(next, "ShowVideoAd");
    EXPECT_EQ(video->Showing(), "video video");
}

}  // namespace
