#pragma once
// SimulatedAdNetwork: what the three simulated networks share: the policy, the shown counts and the
// controls the console (and, in a window, the ad overlay) uses to end the ad on show.
#include <array>
#include <memory>
#include <string>

#include "engine/sdk/AdEventQueue.h"
#include "engine/sdk/AdPolicy.h"

namespace engine {

class SimulatedAdNetwork {
  public:
    SimulatedAdNetwork(AdNetwork network, AdEventQueue& queue);
    virtual ~SimulatedAdNetwork() = default;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    AdNetwork network() const { return network_; }
    const AdPolicy& policy() const { return policy_; }
    void SetPolicy(const AdPolicy& policy) { policy_ = policy; }

    // What is on screen: "none", "banner", "interstitial", "rewarded" or "video PLACEMENT". A full-screen
    // ad hides a banner under it.
    virtual std::string Showing() const = 0;
    // Ends the full-screen ad on show: Complete (watched to the end; a rewarded one earns its reward),
    // Skip (closed early) or Fail (failed to show, with `message`). Its callbacks come in the next event
    // pass. False with `error` set when no full-screen ad is showing.
    virtual bool EndShown(AdOutcome outcome, const std::string& message, std::string& error) = 0;
    // Whether this network has ads of `kind` at all.
    virtual bool HasKind(AdKind kind) const = 0;

    // Ads of `kind` shown since this network was made: a show that was accepted, or for a banner each
    // time it went on screen.
    long long ShownCount(AdKind kind) const { return shown_[static_cast<int>(kind)]; }

  protected:
    // Whether a request made now is filled (draws from Random only for a fill probability).
    bool DrawFill() const;
    // When the answer to a request made now is due, in unscaled seconds.
    double AnswerDue() const;
    double Now() const;
    void CountShown(AdKind kind) { ++shown_[static_cast<int>(kind)]; }
    std::string NoShowError() const;

    AdEventQueue& queue_;
    // Ad objects outlive nothing they point at: they reach their network only while this is alive.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);

  private:
    AdNetwork network_;
    AdPolicy policy_;
    std::array<long long, 4> shown_{};
};

}  // namespace engine
