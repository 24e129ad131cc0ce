#pragma once
// AdNetworks: the one place game code gets its ad SDKs from. Each world has one (a System, made on first
// use); it runs the networks' event pass at the start of every frame (BeginFrame), so every SDK callback
// reaches game code on the game thread, in the frame loop. This build has simulated networks; another SDK
// can take a network's place (SetSearchSdk, ...) without game code changing.
#include <memory>

#include "engine/core/System.h"
#include "engine/sdk/AdEventQueue.h"
#include "engine/sdk/AdPolicy.h"
#include "engine/sdk/SearchAdsSdk.h"
#include "engine/sdk/SocialAdsSdk.h"
#include "engine/sdk/VideoAdsSdk.h"

namespace engine {

class SimulatedAdNetwork;
class SimulatedSearchAds;
class SimulatedSocialAds;
class SimulatedVideoAds;

class AdNetworks final : public System {
  public:
    AdNetworks();
    ~AdNetworks() override;

    // The current world's networks.
    static AdNetworks& Current();
    static SearchAdsSdk& Search() { return Current().searchSdk(); }
    static SocialAdsSdk& Social() { return Current().socialSdk(); }
    static VideoAdsSdk& Video() { return Current().videoSdk(); }
    // Policy of a simulated network of the current world (settings, flags, the console). False when that
    // network has been replaced by another SDK.
    static bool SetPolicy(AdNetwork network, const AdPolicy& policy);

    SearchAdsSdk& searchSdk() { return *search_; }
    SocialAdsSdk& socialSdk() { return *social_; }
    VideoAdsSdk& videoSdk() { return *video_; }

    void SetSearchSdk(std::unique_ptr<SearchAdsSdk> sdk);
    void SetSocialSdk(std::unique_ptr<SocialAdsSdk> sdk);
    void SetVideoSdk(std::unique_ptr<VideoAdsSdk> sdk);

    // The simulation behind a network, or null when another SDK has taken its place.
    SimulatedAdNetwork* Simulated(AdNetwork network) const;
    SimulatedVideoAds* SimulatedVideo() const;

    AdEventQueue& queue() { return queue_; }
    void BeginFrame() override;

  private:
    AdEventQueue queue_;  // declared first: the networks post into it until they go
    std::unique_ptr<SearchAdsSdk> search_;
    std::unique_ptr<SocialAdsSdk> social_;
    std::unique_ptr<VideoAdsSdk> video_;
};

}  // namespace engine
