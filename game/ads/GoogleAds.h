#pragma once
// GoogleAds: the search network's banner, interstitial and rewarded video. Loads the interstitial and
// the rewarded video on start and reloads each after it closes; logs every network event; turns the
// rewarded video's outcome into RewardPlayer or OnAdSkiped on the mission manager.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/sdk/SearchAdsSdk.h"

class GoogleAds : public engine::Component {
  public:
    static inline engine::Ref<GoogleAds> Instance;

  private:
    std::shared_ptr<engine::SearchBannerView> bannerView;

  public:
    std::shared_ptr<engine::SearchInterstitialAd> interstitial;

  private:
    std::shared_ptr<engine::SearchRewardedAd> rewardedAd;

  public:
    std::string appId;
    std::string bannerId;
    std::string intrestitialId;
    std::string rewardedId;

  private:
    bool earnedReward = false;

  public:
    std::string testDeviceId;  // 32 hex digits: the one test device every request carries

    void Awake() override;
    void Start() override;

    engine::SearchAdRequest CreateAdRequest() const;
    void RequestBanner(engine::SearchAdPosition pos);
    void HideBanner();
    void RequestInterstitial();
    void RequestRewardedVideoAds();
    void ShowInterstitial();
    void ShowRewardedAd();
    bool isloadedRewardedAd() const;

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const engine::SearchReward& reward);
    void HandleRewardedAdClosed();

    static void Reflect(engine::TypeBuilder<GoogleAds>& t);

  private:
    void ReleaseShownRewarded(const engine::SearchRewardedAd* ad);

    // The rewarded video on screen. A new request drops rewardedAd, and the SDK stops talking to an ad
    // nobody holds, so the one being watched is held here until it closes or fails to show: its outcome
    // is the player's reward.
    std::shared_ptr<engine::SearchRewardedAd> shownRewarded_;
};
