/*
 * Passes each ad request to the singleton of one network adapter. The combined operations test
 * readiness in a fixed order and call the last network of the chain untested, so every such
 * request reaches exactly one adapter; the single-network operations forward directly. Outcomes
 * travel the other way: an adapter reports the end of a rewarded video to RewardedVideoEnded,
 * which passes it to the mission manager. The adapters' Instance references are used unchecked, so
 * the adapters must have woken before any operation runs.
 */
#include "game/ads/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/sdk/SearchAdsSdk.h"
#include "engine/sdk/SocialAdsSdk.h"
#include "game/ads/FacebookAds.h"
#include "game/ads/GoogleAds.h"
#include "game/ads/VantorAds.h"
#include "game/rescue/GameManager.h"

namespace {
// The readiness tests of the three networks, through the adapters' own singletons.
bool SocialReady() {
    // Set by the adapter's load callback and cleared by its ShowInterstitial, so it turns false as
    // soon as a show is tried.
    return FacebookAds::Instance->isLoadedIntrestitial;
}
bool SearchReady() {
    // The adapter has no interstitial until its first request, so the pointer is tested before the
    // ad is asked.
    const auto& interstitial = GoogleAds::Instance->interstitial;
    return interstitial && interstitial->IsLoaded();
}
}  // namespace

void AdManager::Awake() {
    if (!Instance) {
        Instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else {
        // A later load of the menu scene: the first copy (and the adapters on its object) serves on.
        engine::Destroy(gameObject());
    }
}

// Because showing clears the Facebook flag, a second call before the next load moves on to Google,
// then to Vantor.
void AdManager::Intrestitial_Facebook_First() {
    if (SocialReady())
        FacebookAds::Instance->ShowInterstitial();
    else if (SearchReady())
        GoogleAds::Instance->ShowInterstitial();
    else
        VantorAds::Instance->ShowVideoAd();
}

void AdManager::Intrestitial_Google_First() {
    if (SearchReady())
        GoogleAds::Instance->ShowInterstitial();
    else if (SocialReady())
        FacebookAds::Instance->ShowInterstitial();
    else
        VantorAds::Instance->ShowVideoAd();
}

// Facebook is left out of this chain: even a loaded interstitial there is not considered.
void AdManager::admob_vantor() {
    if (SearchReady())
        GoogleAds::Instance->ShowInterstitial();
    else
        VantorAds::Instance->ShowVideoAd();
}

// The only interstitial chain that reads Vantor's loaded flag; the others call Vantor last without
// asking.
void AdManager::Intrestitial_Vantor_First() {
    if (VantorAds::Instance->isloadedVideoAd)
        VantorAds::Instance->ShowVideoAd();
    else if (SocialReady())
        FacebookAds::Instance->ShowInterstitial();
    else
        GoogleAds::Instance->ShowInterstitial();  // logs and asks for one when it has none
}

// Facebook has no part here, since its adapter handles only banners and interstitials. The call
// returns before the outcome is known; the result comes later through RewardedVideoEnded.
void AdManager::RewardedVideo() {
    if (VantorAds::Instance->isloadedRewardedVideoAd)
        VantorAds::Instance->ShowRewardedAd();
    else
        GoogleAds::Instance->ShowRewardedAd();  // logs and asks for one when it has none
}

// Every call destroys the current banner and loads a new one at the top.
void AdManager::Google_Show_Banner() {
    GoogleAds::Instance->RequestBanner(engine::SearchAdPosition::Top);
}
void AdManager::Google_Hide_Banner() {
    GoogleAds::Instance->HideBanner();
}
void AdManager::Google_Show_Intrestitial() {
    GoogleAds::Instance->ShowInterstitial();
}
void AdManager::Google_Show_RewardedAd() {
    GoogleAds::Instance->ShowRewardedAd();
}
// Puts up a banner that has already loaded; otherwise the adapter only starts a load.
void AdManager::FB_Show_Banner() {
    FacebookAds::Instance->ShowBanner(engine::SocialAdPosition::Top);
}
// The adapter disposes the banner and at once loads another, so one can be ready for the next
// show.
void AdManager::FB_Hide_Banner() {
    FacebookAds::Instance->HideBanner();
}
void AdManager::FB_Show_Intrestitial() {
    FacebookAds::Instance->ShowInterstitial();
}
void AdManager::Vantor_VideoAd() {
    VantorAds::Instance->ShowVideoAd();
}

// Static, so an adapter can report without an AdManager object. Exactly one of the two mission
// calls is made per report.
void AdManager::RewardedVideoEnded(bool earned) {
    GameManager* manager = GameManager::instance.get();
    if (!manager) {
        // The menu, or the street-fight scene: there is no continue to grant or refuse.
        engine::Log::Info(earned ? "Rewarded video ended with no mission to reward"
                                 : "Rewarded video skipped with no mission to fail");
        return;
    }
    // The mission's own error ends only its call: the adapter still resets and loads the next video.
    if (earned)
        engine::World::Guarded(manager, "RewardPlayer", [&] { manager->RewardPlayer(); });
    else
        engine::World::Guarded(manager, "OnAdSkiped", [&] { manager->OnAdSkiped(); });
}

// RewardedVideoEnded is not registered: the adapters reach it as friends, not by name.
void AdManager::Reflect(engine::TypeBuilder<AdManager>& t) {
    t.method<&AdManager::Intrestitial_Facebook_First>("Intrestitial_Facebook_First")
        .method<&AdManager::Intrestitial_Google_First>("Intrestitial_Google_First")
        .method<&AdManager::admob_vantor>("admob_vantor")
        .method<&AdManager::Intrestitial_Vantor_First>("Intrestitial_Vantor_First")
        .method<&AdManager::RewardedVideo>("RewardedVideo")
        .method<&AdManager::Google_Show_Banner>("Google_Show_Banner")
        .method<&AdManager::Google_Hide_Banner>("Google_Hide_Banner")
        .method<&AdManager::Google_Show_Intrestitial>("Google_Show_Intrestitial")
        .method<&AdManager::Google_Show_RewardedAd>("Google_Show_RewardedAd")
        .method<&AdManager::FB_Show_Banner>("FB_Show_Banner")
        .method<&AdManager::FB_Hide_Banner>("FB_Hide_Banner")
        .method<&AdManager::FB_Show_Intrestitial>("FB_Show_Intrestitial")
        .method<&AdManager::Vantor_VideoAd>("Vantor_VideoAd");
}
