/*
 * Makes the decisions the simulated networks share: whether a request is filled, when its answer
 * is due, and what to say when there is no full-screen ad to end. The networks ask for the first
 * two at the moment of the request and store the results in the queued event.
 */
#include "engine/sdk/SimulatedAdNetwork.h"

#include "engine/platform/Random.h"
#include "engine/time/Time.h"

namespace engine {

SimulatedAdNetwork::SimulatedAdNetwork(AdNetwork network, AdEventQueue& queue)
    : queue_(queue), network_(network) {}

bool SimulatedAdNetwork::DrawFill() const {
    switch (policy_.fill) {
        case AdPolicy::Fill::Always:
            return true;
        case AdPolicy::Fill::Never:
            return false;
        case AdPolicy::Fill::Chance:
            return Random::Chance(policy_.fillChance);
    }
    return true;
}

double SimulatedAdNetwork::AnswerDue() const {
    return Now() + policy_.latency;
}

double SimulatedAdNetwork::Now() const {
    // Unscaled, so that slowing or stopping game time does not hold up an ad's answer.
    return Time::unscaledTime;
}

std::string SimulatedAdNetwork::NoShowError() const {
    return std::string("the ") + AdNetworkName(network_) + " network is showing " +
           (Showing() == "banner" ? "only a banner (complete, skip and fail end a full-screen ad)"
                                  : "nothing");
}

}  // namespace engine
