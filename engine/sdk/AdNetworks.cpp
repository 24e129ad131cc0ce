/*
 * Holds one SDK object for each ad network, all starting as simulations that share one event
 * queue. A setter can replace any of them, and Simulated then finds out by a cast whether the
 * current one is still a simulation. BeginFrame delivers the queued answers by the unscaled clock.
 */
#include "engine/sdk/AdNetworks.h"

#include <cassert>

#include "engine/core/World.h"
#include "engine/sdk/SimulatedSearchAds.h"
#include "engine/sdk/SimulatedSocialAds.h"
#include "engine/sdk/SimulatedVideoAds.h"
#include "engine/time/Time.h"

namespace engine {

AdNetworks::AdNetworks()
    : search_(std::make_unique<SimulatedSearchAds>(queue_)),
      social_(std::make_unique<SimulatedSocialAds>(queue_)),
      video_(std::make_unique<SimulatedVideoAds>(queue_)) {}

AdNetworks::~AdNetworks() = default;

AdNetworks& AdNetworks::Current() {
    World* world = World::Current();
    assert(world && "the ad networks live in a world: make one first");
    return world->EnsureSystem<AdNetworks>();
}

bool AdNetworks::SetPolicy(AdNetwork network, const AdPolicy& policy) {
    // Null when the network's SDK has been replaced by one that is not simulated; the policy is
    // then dropped and the caller gets false.
    SimulatedAdNetwork* simulated = Current().Simulated(network);
    if (!simulated) return false;
    simulated->SetPolicy(policy);
    return true;
}

void AdNetworks::SetSearchSdk(std::unique_ptr<SearchAdsSdk> sdk) {
    // A null SDK is ignored and the present one stays, so search_ is never emptied here.
    if (sdk) search_ = std::move(sdk);
}
void AdNetworks::SetSocialSdk(std::unique_ptr<SocialAdsSdk> sdk) {
    if (sdk) social_ = std::move(sdk);
}
void AdNetworks::SetVideoSdk(std::unique_ptr<VideoAdsSdk> sdk) {
    if (sdk) video_ = std::move(sdk);
}

SimulatedAdNetwork* AdNetworks::Simulated(AdNetwork network) const {
    switch (network) {
        case AdNetwork::Search:
            return dynamic_cast<SimulatedSearchAds*>(search_.get());
        case AdNetwork::Social:
            return dynamic_cast<SimulatedSocialAds*>(social_.get());
        case AdNetwork::Video:
            return dynamic_cast<SimulatedVideoAds*>(video_.get());
    }
    // Reached only by a value outside the enum's three networks.
    return nullptr;
}

SimulatedVideoAds* AdNetworks::SimulatedVideo() const {
    return dynamic_cast<SimulatedVideoAds*>(video_.get());
}

void AdNetworks::BeginFrame() {
    queue_.DeliverDue(Time::unscaledTime);
}

}  // namespace engine
