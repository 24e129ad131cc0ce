#pragma once
// SimulatedSocialAds: the social network as this build has it: requests are answered by the policy (fill,
// latency); a shown interstitial waits for the console or ends by the policy's outcome.
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/sdk/SocialAdsSdk.h"

namespace engine {

class SimulatedSocialAds final : public SocialAdsSdk, public SimulatedAdNetwork {
  public:
    explicit SimulatedSocialAds(AdEventQueue& queue);
    ~SimulatedSocialAds() override;

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override { initialized_ = true; }
    std::shared_ptr<SocialAdView> CreateAdView(const std::string& placementId, SocialAdSize size) override;
    std::shared_ptr<SocialInterstitialAd> CreateInterstitial(const std::string& placementId) override;

    std::string Showing() const override;
    bool EndShown(AdOutcome outcome, const std::string& message, std::string& error) override;
    bool HasKind(AdKind kind) const override {
        return kind == AdKind::Banner || kind == AdKind::Interstitial;
    }

    // Where the visible banner is: its position, and its offset from the top in points for Custom.
    // False when no banner is on screen.
    bool BannerPlacement(SocialAdPosition& position, double& y) const;

    class View;
    class Interstitial;

  private:
    bool initialized_ = false;
    std::vector<std::weak_ptr<View>> views_;
    std::weak_ptr<Interstitial> showing_;
};

}  // namespace engine
