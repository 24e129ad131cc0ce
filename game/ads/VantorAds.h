#pragma once
// VantorAds: the video network's skippable video (shown as an interstitial) and rewarded video. It
// listens to the network, keeps a ready flag per placement, shows a placement only when the network
// reports it ready, and turns the rewarded placement's result into RewardPlayer or OnAdSkiped on the
// mission manager.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/sdk/VideoAdsSdk.h"

class VantorAds : public engine::Component, public engine::VideoAdsListener {
  public:
    static inline engine::Ref<VantorAds> Instance;

    std::string gameId;
    bool testMode = true;
    std::string videoPlacement;
    std::string RewardVideoPlacement;
    bool isloadedVideoAd = false;
    bool isloadedRewardedVideoAd = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowVideoAd();
    void ShowRewardedAd();

    void OnVantorAdsReady(const std::string& placementId);
    void OnVantorAdsDidStart(const std::string& placementId);
    void OnVantorAdsDidError(const std::string& message);
    void OnVantorAdsDidFinish(const std::string& placementId, engine::VideoShowResult result);

    static void Reflect(engine::TypeBuilder<VantorAds>& t);

  private:
    // The network's listener calls, passed on to the handlers above.
    void OnVideoAdsReady(const std::string& placementId) override { OnVantorAdsReady(placementId); }
    void OnVideoAdsDidStart(const std::string& placementId) override { OnVantorAdsDidStart(placementId); }
    void OnVideoAdsDidError(const std::string& message) override { OnVantorAdsDidError(message); }
    void OnVideoAdsDidFinish(const std::string& placementId, engine::VideoShowResult result) override {
        OnVantorAdsDidFinish(placementId, result);
    }
};
