/*
 * Runs the search network's banner, interstitial and rewarded video from request to close. A
 * request creates the ad object, attaches its callbacks and starts the load; the show operations
 * use an ad only once it is loaded and otherwise request a new one. Closing an interstitial or a
 * rewarded video requests its successor. The reward event and the close event arrive separately,
 * so earnedReward carries the result from one to the other, and AdManager hears of it on close.
 */
#include "game/ads/GoogleAds.h"

#include <functional>

#include "engine/platform/Log.h"
#include "engine/sdk/AdNetworks.h"
#include "game/ads/AdManager.h"

namespace {
// An SDK callback that runs `handler` on the adapter if it is still there: events come in a later
// frame's event pass, and the adapter may have gone by then.
template <class... A>
std::function<void(A...)> Forward(GoogleAds* ads, void (GoogleAds::*handler)(A...)) {
    // The argument types are deduced from the handler's signature, so one template serves handlers
    // with no argument, a message or a reward. The Ref is resolved on each event, and an event for
    // a vanished adapter is dropped.
    return [self = engine::Ref<GoogleAds>(ads), handler](A... args) {
        if (GoogleAds* target = self.get()) (target->*handler)(args...);
    };
}
}  // namespace

void GoogleAds::Awake() {
    // An adapter that already holds Instance keeps it; a later copy does not take over.
    if (!Instance) Instance = this;
}

void GoogleAds::Start() {
    // The completion callback is empty: the requests below go out without waiting for it. An empty
    // id skips its load, and no banner is requested here at all.
    engine::AdNetworks::Search().Initialize([] {});
    if (intrestitialId != "") RequestInterstitial();
    if (rewardedId != "") RequestRewardedVideoAds();
}

// All three ad kinds build their request here, so each load carries the test device id.
engine::SearchAdRequest GoogleAds::CreateAdRequest() const {
    engine::SearchAdRequest request;
    request.AddTestDevice(testDeviceId);
    return request;
}

// The position is fixed when the view is created, so moving a banner means requesting a new one.
// The old view is destroyed first, since the assignment would drop the only handle this class uses
// to remove it.
void GoogleAds::RequestBanner(engine::SearchAdPosition pos) {
    if (bannerView) bannerView->Destroy();
    bannerView =
        engine::AdNetworks::Search().CreateBannerView(bannerId, engine::SearchAdSize::SmartBanner, pos);


    // Callbacks are attached before LoadAd, so that the result finds its handler in place.
    bannerView->onAdLoaded = Forward(this, &GoogleAds::HandleAdLoaded);
    bannerView->onAdFailedToLoad = Forward(this, &GoogleAds::HandleAdFailedToLoad);
    bannerView->onAdOpening = Forward(this, &GoogleAds::HandleAdOpened);
    bannerView->onAdClosed = Forward(this, &GoogleAds::HandleAdClosed);
    bannerView->onAdLeftApplication = Forward(this, &GoogleAds::HandleAdLeftApplication);
    bannerView->LoadAd(CreateAdRequest());
}

void GoogleAds::HideBanner() {
    if (!bannerView) return;
    bannerView->Destroy();
    // Clearing the pointer makes a second hide do nothing and keeps the next RequestBanner from
    // destroying the same view again.
    bannerView.reset();
}

// Destroys the previous ad whatever its state, so a call while one is still loading starts over
// with a new object.
void GoogleAds::RequestInterstitial() {
    if (interstitial) interstitial->Destroy();
    interstitial = engine::AdNetworks::Search().CreateInterstitial(intrestitialId);
    interstitial->onAdLoaded = Forward(this, &GoogleAds::HandleInterstitialLoaded);
    interstitial->onAdFailedToLoad = Forward(this, &GoogleAds::HandleInterstitialFailedToLoad);
    interstitial->onAdOpening = Forward(this, &GoogleAds::HandleInterstitialOpened);
    interstitial->onAdClosed = Forward(this, &GoogleAds::HandleInterstitialClosed);
    interstitial->onAdLeftApplication = Forward(this, &GoogleAds::HandleInterstitialLeftApplication);
    interstitial->LoadAd(CreateAdRequest());
}

void GoogleAds::RequestRewardedVideoAds() {
    // The previous object is dropped, not destroyed; one on screen stays held by shownRewarded_.
    rewardedAd = engine::AdNetworks::Search().CreateRewardedAd(rewardedId);
    const engine::SearchRewardedAd* ad = rewardedAd.get();  // identity only, never dereferenced

    engine::Ref<GoogleAds> self(this);
    rewardedAd->onAdLoaded = Forward(this, &GoogleAds::HandleRewardedAdLoaded);
    rewardedAd->onAdFailedToLoad = Forward(this, &GoogleAds::HandleRewardedAdFailedToLoad);
    rewardedAd->onAdOpening = Forward(this, &GoogleAds::HandleRewardedAdOpening);
    // Written out instead of using Forward because the event must tell which ad it came from: a
    // newer request may have replaced rewardedAd since.
    rewardedAd->onAdFailedToShow = [self, ad](const std::string& message) {
        GoogleAds* ads = self.get();
        if (!ads) return;
        ads->ReleaseShownRewarded(ad);
        ads->HandleRewardedAdFailedToShow(message);
    };
    rewardedAd->onUserEarnedReward = Forward(this, &GoogleAds::HandleUserEarnedReward);
    rewardedAd->onAdClosed = [self, ad] {
        GoogleAds* ads = self.get();
        if (!ads) return;
        // The hold is released before the handler runs, as the handler reports the outcome and
        // requests the next video.
        ads->ReleaseShownRewarded(ad);
        ads->HandleRewardedAdClosed();
    };
    rewardedAd->LoadAd(CreateAdRequest());
}

// Compares addresses, so only the shown ad's own event ends the hold. If ad A is on screen and a
// request has put B in rewardedAd, A's close releases A; a late event from A while B is shown
// leaves B held.
void GoogleAds::ReleaseShownRewarded(const engine::SearchRewardedAd* ad) {
    if (shownRewarded_.get() == ad) shownRewarded_.reset();
}

// When nothing is loaded this call shows no ad; it only starts a request, and a later call has to
// show the result.
void GoogleAds::ShowInterstitial() {
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
    } else {
        engine::Log::Info("Interstitial is not ready yet");
        RequestInterstitial();
    }
}

void GoogleAds::ShowRewardedAd() {
    if (isloadedRewardedAd()) {
        // Taken before Show, so a request that replaces rewardedAd while the video plays does not
        // drop the last reference to it.
        shownRewarded_ = rewardedAd;
        rewardedAd->Show();
    } else {
        engine::Log::Info("Rewarded ad is not ready yet");
        RequestRewardedVideoAds();
    }
}

bool GoogleAds::isloadedRewardedAd() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void GoogleAds::HandleAdLoaded() {
    engine::Log::Info("HandleAdLoaded event received");
}

void GoogleAds::HandleAdFailedToLoad(const std::string& message) {
    engine::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}

void GoogleAds::HandleAdOpened() {
    engine::Log::Info("HandleAdOpened event received");
}

// Unlike the interstitial's close handler, this one requests no replacement.
void GoogleAds::HandleAdClosed() {
    engine::Log::Info("HandleAdClosed event received");
}

void GoogleAds::HandleAdLeftApplication() {
    engine::Log::Info("HandleAdLeftApplication event received");
}

void GoogleAds::HandleInterstitialLoaded() {
    engine::Log::Info("HandleInterstitialLoaded event received");
}

// No retry is made here. The next ShowInterstitial finds nothing loaded and sends a new request.
void GoogleAds::HandleInterstitialFailedToLoad(const std::string& message) {
    engine::Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
}

void GoogleAds::HandleInterstitialOpened() {
    engine::Log::Info("HandleInterstitialOpened event received");
}

void GoogleAds::HandleInterstitialClosed() {
    engine::Log::Info("HandleInterstitialClosed event received");
    RequestInterstitial();
}

void GoogleAds::HandleInterstitialLeftApplication() {
    engine::Log::Info("HandleInterstitialLeftApplication event received");
}

void GoogleAds::HandleRewardedAdLoaded() {
    engine::Log::Info("HandleRewardedAdLoaded event received");
}

void GoogleAds::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void GoogleAds::HandleRewardedAdOpening() {
    engine::Log::Info("HandleRewardedAdOpening event received");
}

// A video that could not be shown is reported as not earned, so a running mission still gets an
// answer. No new video is requested here.
void GoogleAds::HandleRewardedAdFailedToShow(const std::string& message) {
    engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    AdManager::RewardedVideoEnded(false);
}

// Only records that a reward was earned; its contents are ignored, and the mission is told on
// close.
void GoogleAds::HandleUserEarnedReward(const engine::SearchReward&) {
    earnedReward = true;
}

void GoogleAds::HandleRewardedAdClosed() {
    engine::Log::Info("HandleRewardedAdClosed event received");
    // The flag is read before it is cleared, and cleared before the next request, so one reward
    // counts for one video: an earned video reports true, and a next one closed early reports
    // false.
    AdManager::RewardedVideoEnded(earnedReward);
    earnedReward = false;
    RequestRewardedVideoAds();
}

// The event handlers are not registered, as the SDK reaches them through the callbacks; the ad
// objects are not registered either.
void GoogleAds::Reflect(engine::TypeBuilder<GoogleAds>& t) {
    t.field<&GoogleAds::appId>("appId")
        .field<&GoogleAds::bannerId>("bannerId")
        .field<&GoogleAds::intrestitialId>("intrestitialId")
        .field<&GoogleAds::rewardedId>("rewardedId")
        .field<&GoogleAds::earnedReward>("earnedReward")
        .field<&GoogleAds::testDeviceId>("testDeviceId")
        .method<&GoogleAds::RequestBanner>("RequestBanner")
        .method<&GoogleAds::HideBanner>("HideBanner")
        .method<&GoogleAds::RequestInterstitial>("RequestInterstitial")
        .method<&GoogleAds::RequestRewardedVideoAds>("RequestRewardedVideoAds")
        .method<&GoogleAds::ShowInterstitial>("ShowInterstitial")
        .method<&GoogleAds::ShowRewardedAd>("ShowRewardedAd")
        .method<&GoogleAds::isloadedRewardedAd>("isloadedRewardedAd");
}
