/*
 * Ties a video ad network to the ad manager. Start subscribes the component and initializes the
 * SDK, and OnDestroy unsubscribes it. In between, the network's callbacks raise and lower the two
 * ready flags. The show methods ask the SDK about readiness and do not read those flags, so the
 * flags only mirror what the callbacks reported.
 */
#include "game/ads/VantorAds.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AdNetworks.h"
#include "game/ads/AdManager.h"

// The first component to wake keeps the slot; a later one leaves it alone.
void VantorAds::Awake() {
    if (!Instance) Instance = this;
}

void VantorAds::Start() {
    // The network prepares its placements by itself and announces each one through OnVantorAdsReady.
    engine::VideoAdsSdk& sdk = engine::AdNetworks::Video();
    // Subscribed before Initialize, so a placement announced during initialization is not missed.
    sdk.AddListener(this);
    sdk.Initialize(gameId, testMode);
}

void VantorAds::OnDestroy() {
    // Only a world that has its networks already: leaving must not make them.
    if (engine::World* world = engine::World::Current())
        if (auto* networks = world->GetSystem<engine::AdNetworks>())
            networks->videoSdk().RemoveListener(this);
}

void VantorAds::ShowVideoAd() {
    engine::VideoAdsSdk& sdk = engine::AdNetworks::Video();
    // A placement that is not ready is skipped silently: nothing is queued and the caller is not
    // told.
    if (sdk.IsReady(videoPlacement)) sdk.Show(videoPlacement);
}

void VantorAds::ShowRewardedAd() {
    engine::VideoAdsSdk& sdk = engine::AdNetworks::Video();
    if (sdk.IsReady(RewardVideoPlacement)) sdk.Show(RewardVideoPlacement);
}

void VantorAds::OnVantorAdsReady(const std::string& placementId) {
    if (placementId == RewardVideoPlacement)
        isloadedRewardedVideoAd = true;
    else
        isloadedVideoAd = true;  // any other placement counts as the skippable video
}

void VantorAds::OnVantorAdsDidStart(const std::string&) {
    engine::Log::Info("OnvantorAdDidStart");
}

void VantorAds::OnVantorAdsDidError(const std::string&) {
    // The handler does not use the message, so it cannot tell which placement failed and lowers
    // both flags; the next ready call raises the matching one again.
    engine::Log::Info("OnVantorDidError");
    isloadedVideoAd = false;
    isloadedRewardedVideoAd = false;
}

void VantorAds::OnVantorAdsDidFinish(const std::string& placementId, engine::VideoShowResult result) {
    if (placementId == RewardVideoPlacement) {
        // Only a video watched to the end passes true; every other result passes false.
        AdManager::RewardedVideoEnded(result == engine::VideoShowResult::Finished);
        isloadedRewardedVideoAd = false;
    } else {
        isloadedVideoAd = false;
    }
}

void VantorAds::Reflect(engine::TypeBuilder<VantorAds>& t) {
    t.field<&VantorAds::gameId>("gameId")
        .field<&VantorAds::testMode>("testMode")
        .field<&VantorAds::videoPlacement>("videoPlacement")
        .field<&VantorAds::RewardVideoPlacement>("RewardVideoPlacement")
        .field<&VantorAds::isloadedVideoAd>("isloadedVideoAd")
        .field<&VantorAds::isloadedRewardedVideoAd>("isloadedRewardedVideoAd")
        .method<&VantorAds::ShowVideoAd>("ShowVideoAd")
        .method<&VantorAds::ShowRewardedAd>("ShowRewardedAd")
        .method<&VantorAds::OnVantorAdsReady>("OnVantorAdsReady")
        .method<&VantorAds::OnVantorAdsDidStart>("OnVantorAdsDidStart")
        .method<&VantorAds::OnVantorAdsDidError>("OnVantorAdsDidError");
}
