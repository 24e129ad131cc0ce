// The simulated video network: ready announcements after start and after each finish or error (after the
// latency, while the fill allows), start and finish with its three results, counts by placement, and
// listeners that are components guarded and dropped with them.
#include <gtest/gtest.h>

#include "engine/sdk/SimulatedVideoAds.h"
#include "tests/engine/sdk/AdTestSupport.h"

namespace {

using engine::AdKind;
using engine::AdNetwork;
using engine::AdOutcome;
using engine::VideoShowResult;
using Strings = std::vector<std::string>;

// Any value other than Finished or Skipped is written as "failed".
const char* ResultName(VideoShowResult r) {
    return r == VideoShowResult::Finished ? "finished" : r == VideoShowResult::Skipped ? "skipped" : "failed";
}

// Turns each listener call into one line of text in the log, such as "finish video skipped". It is
// not a component, so it has to be removed by hand.
class Recorder : public engine::VideoAdsListener {
  public:
    explicit Recorder(testing_support::AdEventLog& log) : log_(log) {}
    void OnVideoAdsReady(const std::string& p) override { log_.Add("ready " + p); }
    void OnVideoAdsDidStart(const std::string& p) override { log_.Add("start " + p); }
    void OnVideoAdsDidError(const std::string& m) override { log_.Add("error " + m); }
    void OnVideoAdsDidFinish(const std::string& p, VideoShowResult r) override {
        log_.Add("finish " + p + " " + ResultName(r));
    }

  private:
    testing_support::AdEventLog& log_;
};

// A listener that is a component, as the game's adapter is; this one fails on every ready notice.
class ListeningComponent : public engine::Component, public engine::VideoAdsListener {
  public:
    int readies = 0;
    void OnVideoAdsReady(const std::string&) override {
        // Counted before the throw, so the test can tell that the notice arrived even though the
        // handler failed.
        ++readies;
        throw std::runtime_error("not wired");
    }
    void OnVideoAdsDidStart(const std::string&) override {}
    void OnVideoAdsDidError(const std::string&) override {}
    void OnVideoAdsDidFinish(const std::string&, VideoShowResult) override {}
};

// Fixture for the video network tests. Callbacks here go to listeners registered with the network,
// not to handlers on an ad object, and ads are addressed by placement name.
class VideoAdsTest : public testing_support::AdFixture {
  protected:
    void SetUp() override {
        AdFixture::SetUp();
        video = ads->SimulatedVideo();
        ASSERT_NE(video, nullptr);
        // The second argument names the placement whose showings count as Rewarded; the other one
        // counts as Video.
        video->SetPlacements({"video", "rewardedVideo"}, "rewardedVideo");
        engine::AdNetworks::Video().AddListener(&recorder);
    }
    // The network was given a plain pointer to recorder, a member of this fixture, so it is
    // withdrawn before the base class tears down and the member is destroyed.
    void TearDown() override {
        engine::AdNetworks::Video().RemoveListener(&recorder);
        AdFixture::TearDown();
    }

    engine::SimulatedVideoAds* video = nullptr;
    // Keeps a reference to events, which is a base class member and so is constructed first and
    // destroyed last.
    Recorder recorder{events};
};

// Each round takes three frames: start, finish, then ready again. The last of these is what lets
// the next round show the same placement.
TEST_F(VideoAdsTest, AnnouncesEachPlacementAfterStartThenShowsAndFinishesWithEachResult) {
    engine::AdNetworks::Video().Initialize("1234567", true);
    EXPECT_TRUE(events.Take().empty()) << "no notice inside Initialize";
    EXPECT_FALSE(video->IsReady("video"));
    Frames(1);
    EXPECT_EQ(events.Take(), (Strings{"ready video", "ready rewardedVideo"}));
    EXPECT_TRUE(video->IsReady("video"));
    EXPECT_TRUE(video->IsReady("rewardedVideo"));

    struct Case {
        const char* placement;
        AdOutcome outcome;
        const char* finish;
    };
    const Case cases[] = {
        {"rewardedVideo", AdOutcome::Complete, "finish rewardedVideo finished"},
        {"rewardedVideo", AdOutcome::Skip, "finish rewardedVideo skipped"},
        {"rewardedVideo", AdOutcome::Fail, "finish rewardedVideo failed"},
        {"video", AdOutcome::Complete, "finish video finished"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finish);
        ASSERT_TRUE(video->IsReady(c.placement));
        engine::AdNetworks::Video().Show(c.placement);
        // Show uses up the readiness at once, before the start notice has gone out.
        EXPECT_FALSE(video->IsReady(c.placement));
        EXPECT_EQ(video->Showing(), std::string("video ") + c.placement);
        EXPECT_TRUE(events.Take().empty());
        Frames(1);
        EXPECT_EQ(events.Take(), Strings{std::string("start ") + c.placement});
        std::string error;
        ASSERT_TRUE(video->EndShown(c.outcome, "", error)) << error;
        EXPECT_EQ(video->Showing(), "none");
        Frames(1);
        EXPECT_EQ(events.Take(), Strings{c.finish});
        Frames(1);
        EXPECT_EQ(events.Take(), Strings{std::string("ready ") + c.placement})
            << "prepared again after a finish";
    }
    // Three rows show the rewarded placement and one the plain one. Skipped and failed videos
    // count too, because they had started.
    EXPECT_EQ(video->ShownCount(AdKind::Rewarded), 3);
    EXPECT_EQ(video->ShownCount(AdKind::Video), 1);
}

// Uses a latency of 2 s with game time stopped, so that only real time can bring the
// announcements.
TEST_F(VideoAdsTest, AnErrorClearsEveryPlacementUntilAnnouncedAgainAfterTheLatency) {
    SetPolicy(AdNetwork::Video, {"latency=2"});
    engine::Time::timeScale = 0.0f;
    engine::AdNetworks::Video().Initialize("1234567", true);
    Advance(1.9);
    EXPECT_TRUE(events.Take().empty());
    // 1.9 s and 0.2 s make 2.1 s, just past the latency.
    Advance(0.2);
    EXPECT_EQ(events.Take(), (Strings{"ready video", "ready rewardedVideo"}));

    // Readiness is lost inside the call for both placements, while the error notice waits for the
    // next frame.
    video->ReportError("network lost");
    EXPECT_FALSE(video->IsReady("video"));
    EXPECT_FALSE(video->IsReady("rewardedVideo"));
    Frames(1);
    EXPECT_EQ(events.Take(), Strings{"error network lost"});
    // The latency starts again after the error: 1.5 s is too short, and the 0.6 s that follow
    // bring it to 2.1 s.
    Advance(1.5);
    EXPECT_TRUE(events.Take().empty());
    Advance(0.6);
    EXPECT_EQ(events.Take(), (Strings{"ready video", "ready rewardedVideo"}));
}

TEST_F(VideoAdsTest, FillNeverAnnouncesNothingButTheConsoleStillCan) {
    SetPolicy(AdNetwork::Video, {"fill=never"});
    engine::AdNetworks::Video().Initialize("1234567", true);
    Frames(5);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_FALSE(video->IsReady("rewardedVideo"));

    engine::AdNetworks::Video().Show("rewardedVideo");  // not ready: fails, counts nothing
    Frames(1);
    EXPECT_EQ(events.Take(), Strings{"finish rewardedVideo failed"});
    EXPECT_EQ(video->ShownCount(AdKind::Rewarded), 0);

    // Makes the placement ready although the policy still says fill=never, because the fill
    // governs only the network's own announcements.
    video->AnnounceReady("rewardedVideo");
    EXPECT_FALSE(video->IsReady("rewardedVideo")) << "the announcement arrives in the event pass";
    Frames(1);
    EXPECT_EQ(events.Take(), Strings{"ready rewardedVideo"});
    EXPECT_TRUE(video->IsReady("rewardedVideo"));
}

TEST_F(VideoAdsTest, OutcomePolicyFinishesAShownVideoByItself) {
    SetPolicy(AdNetwork::Video, {"outcome=skip"});
    engine::AdNetworks::Video().Initialize("1234567", true);
    Frames(1);
    events.Take();
    engine::AdNetworks::Video().Show("rewardedVideo");
    // Refused while the first video holds the screen. It gets a "finish" with no "start", after
    // both events of the first video.
    engine::AdNetworks::Video().Show("video");  // one video at a time
    Frames(1);
    EXPECT_EQ(events.Take(),
              (Strings{"start rewardedVideo", "finish rewardedVideo skipped", "finish video failed"}));
    EXPECT_TRUE(video->IsReady("video")) << "the refused placement stays ready";
    Frames(1);
    // Only the placement that was shown needs preparing again; "video" kept its readiness and is
    // not announced a second time.
    EXPECT_EQ(events.Take(), Strings{"ready rewardedVideo"});
}

TEST_F(VideoAdsTest, TheRewardedPlacementIsASettingOfTheNetwork) {
    // Replaces the placements from SetUp before Initialize, so the announcements use the new names
    // in the order given.
    video->SetPlacements({"interstitialVideo", "bonus"}, "bonus");
    engine::AdNetworks::Video().Initialize("1234567", true);
    Frames(1);
    EXPECT_EQ(events.Take(), (Strings{"ready interstitialVideo", "ready bonus"}));
    // The kind counted follows the setting and not the name or the order: "bonus" adds to Rewarded
    // and "interstitialVideo" to Video.
    for (const char* p : {"bonus", "interstitialVideo"}) {
        engine::AdNetworks::Video().Show(p);
        std::string error;
        ASSERT_TRUE(video->EndShown(AdOutcome::Complete, "", error));
        // One frame for the finish and one for the renewed ready notice.
        Frames(2);
    }
    EXPECT_EQ(video->ShownCount(AdKind::Rewarded), 1);
    EXPECT_EQ(video->ShownCount(AdKind::Video), 1);
}

// The component is registered next to the recorder, so the recorder shows whether the exceptions
// disturb other listeners.
TEST_F(VideoAdsTest, AComponentListenerIsGuardedAndDroppedWhenDestroyed) {
    auto* go = world->CreateGameObject("VideoAdapter");
    auto* listener = go->AddComponent<ListeningComponent>();
    engine::AdNetworks::Video().AddListener(listener);
    engine::AdNetworks::Video().Initialize("1234567", true);
    Frames(1);
    // One notice for each of the two placements: the first exception does not stop the second
    // call.
    EXPECT_EQ(listener->readies, 2);
    EXPECT_EQ(events.Take(), (Strings{"ready video", "ready rewardedVideo"})) << "other listeners still hear";
    // Both notices threw, yet the log has one line, so a repeated failure of the same handler is
    // not logged again.
    EXPECT_EQ(LogLinesWith("OnVideoAdsReady: not wired"), 1) << LogText();

    // The listener is never removed by hand; destroying its object has to be enough for the
    // network to stop calling it.
    engine::Destroy(go);
    Frames(1);
    video->AnnounceReady("video");
    Frames(1);  // must not reach the destroyed component
    EXPECT_EQ(events.Take(), Strings{"ready video"});
}

}  // namespace
