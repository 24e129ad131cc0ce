#pragma once
// SimulatedSearchAds: the search network as this build has it: no network is reached; every request is
// answered by the policy (fill, latency) and every shown ad waits for the console or ends by the policy's
// outcome.
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/SearchAdsSdk.h"
#include "engine/sdk/SimulatedAdNetwork.h"

namespace engine {

class SimulatedSearchAds final : public SearchAdsSdk, public SimulatedAdNetwork {
  public:
    explicit SimulatedSearchAds(AdEventQueue& queue);
    ~SimulatedSearchAds() override;

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<SearchBannerView> CreateBannerView(const std::string& adUnitId, SearchAdSize size,
                                                       SearchAdPosition position) override;
    std::shared_ptr<SearchInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<SearchRewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    std::string Showing() const override;
    bool EndShown(AdOutcome outcome, const std::string& message, std::string& error) override;
    bool HasKind(AdKind kind) const override { return kind != AdKind::Video; }

    bool initialized() const { return initialized_; }
    // The test devices the latest request carried.
    const std::vector<std::string>& lastTestDevices() const { return lastTestDevices_; }

    // The ad objects handed out (defined with the network).
    class Banner;
    class Shown;
    template <class Api>
    class FullScreen;

  private:
    bool initialized_ = false;
    std::vector<std::string> lastTestDevices_;
    std::vector<std::weak_ptr<Banner>> banners_;
    std::weak_ptr<Shown> showing_;  // the interstitial or rewarded ad on screen
};

}  // namespace engine
