// The one place game code gets its ad SDKs from: per world, replaceable by another SDK, with the policy
// settable from settings; the event pass runs in the frame loop.
#include <gtest/gtest.h>

#include "engine/sdk/AdEventQueue.h"
#include "engine/sdk/SimulatedSearchAds.h"
#include "tests/engine/sdk/AdTestSupport.h"

namespace {

using engine::AdNetwork;

// Another search SDK in the simulated one's place, as a real one would be.
class OtherSearchSdk : public engine::SearchAdsSdk {
  public:
    // Counts the calls, which is how the test sees that a call through AdNetworks reached this
    // object.
    int initialised = 0;
    // The callback is dropped without being called, so nothing may wait for this SDK to report
    // that it is ready.
    void Initialize(std::function<void()>) override { ++initialised; }
    // This SDK makes no ads: here and in the two methods below the result is null. The test calls
    // nothing on it but Initialize.
    std::shared_ptr<engine::SearchBannerView> CreateBannerView(const std::string&, engine::SearchAdSize,
                                                               engine::SearchAdPosition) override {
        return nullptr;
    }
    std::shared_ptr<engine::SearchInterstitialAd> CreateInterstitial(const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<engine::SearchRewardedAd> CreateRewardedAd(const std::string&) override {
        return nullptr;
    }
};

class AdNetworksTest : public testing_support::AdFixture {};

// Goes from the simulated networks to a replaced one and then to a nested world, checking at each
// step which object the static calls reach.
TEST_F(AdNetworksTest, EachWorldHasItsOwnNetworksAndAnotherSdkCanTakeOneOver) {
    EXPECT_EQ(&engine::AdNetworks::Current(), ads);
    EXPECT_EQ(&engine::AdNetworks::Search(), &ads->searchSdk());

    engine::AdPolicy never;
    never.fill = engine::AdPolicy::Fill::Never;
    ASSERT_TRUE(engine::AdNetworks::SetPolicy(AdNetwork::Social, never));
    // Only the fill was changed; latency and outcome print as their defaults.
    EXPECT_EQ(ads->Simulated(AdNetwork::Social)->policy().ToString(), "fill=never latency=0 outcome=manual");

    auto other = std::make_unique<OtherSearchSdk>();
    // Ownership moves to ads in the next line, so the plain pointer is kept to read the counter
    // afterwards.
    OtherSearchSdk* raw = other.get();
    ads->SetSearchSdk(std::move(other));
    engine::AdNetworks::Search().Initialize({});
    EXPECT_EQ(raw->initialised, 1);
    // With the simulation replaced there is no policy to set, so the lookup gives null and
    // SetPolicy returns false. The video network keeps its simulation.
    EXPECT_EQ(ads->Simulated(AdNetwork::Search), nullptr);
    EXPECT_FALSE(engine::AdNetworks::SetPolicy(AdNetwork::Search, never)) << "no simulation to set";
    EXPECT_NE(ads->Simulated(AdNetwork::Video), nullptr);

    {
        engine::World inner;  // a nested world (a test, a tool) gets fresh networks
        EXPECT_NE(&engine::AdNetworks::Current(), ads);
        EXPECT_NE(engine::AdNetworks::Current().Simulated(AdNetwork::Search), nullptr);
    }
    // The inner world has ended with its block, and the outer one's networks must be current
    // again.
    EXPECT_EQ(&engine::AdNetworks::Current(), ads);
}

TEST_F(AdNetworksTest, EventsArriveInTheirFramesPassInDueThenPostingOrder) {
    engine::AdEventQueue& queue = ads->queue();
    std::vector<std::string> order;
    const double now = engine::Time::unscaledTime;
    // Posted first but due last, so the order of posting alone would give the wrong result.
    queue.Post(now + 0.05, [&] { order.push_back("late"); });
    queue.Post(now, [&] {
        order.push_back("first");
        // Already due when it is posted, yet it waits for the next pass. An event that keeps
        // posting another can therefore not hold a frame up for ever.
        queue.Post(engine::Time::unscaledTime, [&] { order.push_back("posted in a pass"); });
    });
    queue.Post(now, [&] { order.push_back("second"); });
    // Post only queues, even for an event that is due now.
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "posted in a pass"}));
    // Four frames in all since the posting; at 60 frames a second that is about 0.067 s, past the
    // 0.05 s the late event waits for.
    Frames(2);
    EXPECT_EQ(order.back(), "late");
    EXPECT_EQ(queue.pending(), 0u);
}

}  // namespace
