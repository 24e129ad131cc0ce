#pragma once
// SearchAdsSdk: what the game sees of the search network's ad SDK. Ad objects are made by the SDK and
// held by the caller (shared_ptr); an object nobody holds any more gets no further callbacks. Callbacks
// run on the game thread, in the frame loop, never inside the call that caused them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Every request carries the test devices it is made for (32-character device hashes).
class SearchAdRequest {
  public:
    SearchAdRequest& AddTestDevice(std::string deviceId) {
        testDevices_.push_back(std::move(deviceId));
        return *this;
    }
    const std::vector<std::string>& testDevices() const { return testDevices_; }

  private:
    std::vector<std::string> testDevices_;
};

enum class SearchAdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Smart banner: the full screen width, a height the network chooses for the screen.
enum class SearchAdSize { Banner, SmartBanner };

struct SearchReward {
    std::string type;
    double amount = 0.0;
};

// Banner: visible as soon as it has loaded; there is no show step.
class SearchBannerView {
  public:
    virtual ~SearchBannerView() = default;
    virtual void LoadAd(const SearchAdRequest& request) = 0;
    // Removes it from the screen; no callback follows.
    virtual void Destroy() = 0;

    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;  // the player tapped it and an overlay opened
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeftApplication;
};

class SearchInterstitialAd {
  public:
    virtual ~SearchInterstitialAd() = default;
    virtual void LoadAd(const SearchAdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows it if loaded (once: it is not loaded afterwards); otherwise does nothing.
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void(const std::string& message)> onAdFailedToShow;
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeftApplication;
};

class SearchRewardedAd {
  public:
    virtual ~SearchRewardedAd() = default;
    virtual void LoadAd(const SearchAdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void(const std::string& message)> onAdFailedToShow;
    std::function<void(const SearchReward& reward)> onUserEarnedReward;  // before onAdClosed
    std::function<void()> onAdClosed;
};

class SearchAdsSdk {
  public:
    virtual ~SearchAdsSdk() = default;
    // `onComplete` runs in a later frame once the SDK is ready (requests made before it are still served).
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<SearchBannerView> CreateBannerView(const std::string& adUnitId, SearchAdSize size,
                                                               SearchAdPosition position) = 0;
    virtual std::shared_ptr<SearchInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<SearchRewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace engine
