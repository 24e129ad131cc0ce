#include "game/ads/FacebookAds.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AdNetworks.h"

namespace {
// Where a banner at the custom position sits, in points below the top of the screen.
constexpr double kCustomBannerOffset = 100.0;
}  // namespace

void FacebookAds::Awake() {
    if (!Instance) Instance = this;
}

void FacebookAds::Start() {
    engine::SocialAdsSdk& sdk = engine::AdNetworks::Social();
    // Another copy brought the SDK up and owns the ads: this one stays idle.
    if (sdk.IsInitialized()) return;
    sdk.Initialize();
    if (FB_BannerID != "") LoadBanner();
    if (FB_IntrestitialID != "") RequestIntrestitial();
}

void FacebookAds::LoadBanner() {
    if (adView) adView->Dispose();
    adView = engine::AdNetworks::Social().CreateAdView(FB_BannerID, engine::SocialAdSize::BannerHeight50);
    adView->Register(gameObject());
    currentAdViewPosition = engine::SocialAdPosition::Custom;

    // The callbacks come in a later frame's event pass; the component may have gone by then.
    engine::Ref<FacebookAds> self(this);
    adView->onDidLoad = [self] {
        if (FacebookAds* ads = self.get()) {
            ads->currentScreenOrientation = engine::Screen::orientation;
            ads->isBannerloaded = true;  // loaded only: it goes on screen with ShowBanner or a rotation
        }
    };
    adView->onDidFail = [self](const std::string&) {
        if (FacebookAds* ads = self.get()) ads->isBannerloaded = false;
    };
    adView->onWillLogImpression = [] {};
    adView->onDidClick = [] {};
    adView->LoadAd();
}

void FacebookAds::ShowBanner(engine::SocialAdPosition position) {
    // The remembered position stays as it is: a rotation puts the banner back at the custom offset.
    if (isBannerloaded && adView)
        adView->Show(position);
    else
        LoadBanner();
}

void FacebookAds::HideBanner() {
    if (adView) adView->Dispose();
    engine::Log::Info("AdViewTest was destroyed!");
    isBannerloaded = false;
    LoadBanner();
}

void FacebookAds::SetAdViewPosition(engine::SocialAdPosition position) {
    switch (position) {
        case engine::SocialAdPosition::Custom:
            if (adView) adView->Show(kCustomBannerOffset);
            break;
        case engine::SocialAdPosition::Top:
        case engine::SocialAdPosition::Bottom:
            if (adView) adView->Show(position);
            break;
        default:
            return;  // not a position (a bad number from data or the console)
    }
    currentAdViewPosition = position;
}

void FacebookAds::OnRectTransformDimensionsChange() {
    if (!adView || engine::Screen::orientation == currentScreenOrientation) return;
    SetAdViewPosition(currentAdViewPosition);
    currentScreenOrientation = engine::Screen::orientation;
}

void FacebookAds::RequestIntrestitial() {
    // The previous interstitial is not disposed here: one on screen is still held by shownInterstitial_.
    interstitialAd = engine::AdNetworks::Social().CreateInterstitial(FB_IntrestitialID);
    interstitialAd->Register(gameObject());
    const engine::SocialInterstitialAd* ad = interstitialAd.get();  // identity only, never dereferenced

    engine::Ref<FacebookAds> self(this);
    interstitialAd->onDidLoad = [self] {
        engine::Log::Info("Interstitial ad loaded.");
        if (FacebookAds* ads = self.get()) {
            ads->isLoadedIntrestitial = true;
            ads->didClose = false;
        }
    };
    interstitialAd->onDidFail = [self, ad](const std::string& error) {
        engine::Log::Info("Interstitial ad failed to load with error: " + error);
        // A shown ad that failed to show is finished with.
        if (FacebookAds* ads = self.get(); ads && ads->shownInterstitial_.get() == ad)
            ads->shownInterstitial_.reset();
    };
    interstitialAd->onWillLogImpression = [] { engine::Log::Info("Interstitial ad logged impression."); };
    interstitialAd->onDidClick = [] { engine::Log::Info("Interstitial ad clicked."); };
    interstitialAd->onDidClose = [self, ad] {
        engine::Log::Info("Interstitial ad did close.");
        if (FacebookAds* ads = self.get()) ads->InterstitialClosed(ad);
    };
    interstitialAd->onActivityDestroyed = [self] {
        FacebookAds* ads = self.get();
        if (!ads || ads->didClose) return;
        engine::Log::Info("Interstitial activity destroyed without being closed first.");
        engine::Log::Info("Game should resume.");
    };
    interstitialAd->LoadAd();
}

void FacebookAds::InterstitialClosed(const engine::SocialInterstitialAd* ad) {
    didClose = true;
    // Dispose the ad that closed: the current one, or the one a later request left on screen.
    if (interstitialAd.get() == ad)
        interstitialAd->Dispose();
    else if (shownInterstitial_.get() == ad)
        shownInterstitial_->Dispose();
    if (shownInterstitial_.get() == ad) shownInterstitial_.reset();
    RequestIntrestitial();
}

void FacebookAds::ShowInterstitial() {
    if (isLoadedIntrestitial) {
        if (interstitialAd && interstitialAd->Show()) shownInterstitial_ = interstitialAd;
        isLoadedIntrestitial = false;
    } else {
        RequestIntrestitial();
    }
}

void FacebookAds::Reflect(engine::TypeBuilder<FacebookAds>& t) {
    t.field<&FacebookAds::FB_BannerID>("FB_BannerID")
        .field<&FacebookAds::currentAdViewPosition>("currentAdViewPosition")
        .field<&FacebookAds::currentScreenOrientation>("currentScreenOrientation")
        .field<&FacebookAds::isBannerloaded>("isBannerloaded")
        .field<&FacebookAds::FB_IntrestitialID>("FB_IntrestitialID")
        .field<&FacebookAds::isLoadedIntrestitial>("isLoadedIntrestitial")
        .field<&FacebookAds::didClose>("didClose")
        .method<&FacebookAds::LoadBanner>("LoadBanner")
        .method<&FacebookAds::ShowBanner>("ShowBanner")
        .method<&FacebookAds::HideBanner>("HideBanner")
        .method<&FacebookAds::SetAdViewPosition>("SetAdViewPosition")
        .method<&FacebookAds::RequestIntrestitial>("RequestIntrestitial")
        .method<&FacebookAds::ShowInterstitial>("ShowInterstitial");
}
