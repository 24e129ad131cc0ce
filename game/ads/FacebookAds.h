#pragma once
// FacebookAds: the social network's banner and interstitial. Loads both on start (unless another copy
// already brought the SDK up), keeps a loaded flag for each, re-places the banner when the screen turns
// and loads the next interstitial as soon as one closes. The ad mediator reads isLoadedIntrestitial and
// calls the show and hide operations.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/sdk/SocialAdsSdk.h"

class FacebookAds : public engine::Component {
  public:
    // The first copy to wake; later copies leave it alone.
    static inline engine::Ref<FacebookAds> Instance;

    std::string FB_BannerID;  // banner placement; empty: no banner is loaded on start

  private:
    std::shared_ptr<engine::SocialAdView> adView;
    // Custom (a fixed offset from the top), top or bottom: what a rotation shows the banner at again.
    engine::SocialAdPosition currentAdViewPosition = engine::SocialAdPosition::Custom;
    engine::ScreenOrientation currentScreenOrientation = engine::ScreenOrientation::LandscapeLeft;
    bool isBannerloaded = false;

  public:
    std::string FB_IntrestitialID;  // interstitial placement; empty: none is loaded on start

  private:
    std::shared_ptr<engine::SocialInterstitialAd> interstitialAd;

  public:
    bool isLoadedIntrestitial = false;  // loaded and not shown yet

  private:
    bool didClose = false;

  public:
    void Awake() override;
    void Start() override;
    void OnRectTransformDimensionsChange() override;

    void LoadBanner();
    void ShowBanner(engine::SocialAdPosition position);
    void HideBanner();
    void SetAdViewPosition(engine::SocialAdPosition position);
    void RequestIntrestitial();
    void ShowInterstitial();

    static void Reflect(engine::TypeBuilder<FacebookAds>& t);

  private:
    void InterstitialClosed(const engine::SocialInterstitialAd* ad);

    // The interstitial on screen. A new request replaces interstitialAd without disposing the old one, and
    // the SDK stops talking to an ad nobody holds, so the one being watched is held here until it closes.
    std::shared_ptr<engine::SocialInterstitialAd> shownInterstitial_;
};
