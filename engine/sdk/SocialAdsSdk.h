#pragma once
// SocialAdsSdk: what the game sees of the social network's ad SDK. Ad objects are made by the SDK and
// held by the caller (shared_ptr); one that is disposed, no longer held, or registered with a scene object
// that has gone gets no further callbacks. Callbacks run on the game thread, in the frame loop, never
// inside the call that caused them.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

enum class SocialAdPosition { Custom, Top, Bottom };

// The only banner size the game uses: full width, 50 points high.
enum class SocialAdSize { BannerHeight50 };

class SocialAdView {
  public:
    virtual ~SocialAdView() = default;
    // Ties the view to a scene object: it is disposed when that object goes.
    virtual void Register(GameObject* owner) = 0;
    virtual void LoadAd() = 0;
    // Shows the loaded banner at the top or the bottom; false (nothing shown) when it has not loaded.
    virtual bool Show(SocialAdPosition position) = 0;
    // Shows it `y` points below the top of the screen.
    virtual bool Show(double y) = 0;
    virtual bool IsValid() const = 0;  // loaded and not disposed
    virtual void Dispose() = 0;

    std::function<void()> onDidLoad;
    std::function<void(const std::string& error)> onDidFail;
    std::function<void()> onWillLogImpression;
    std::function<void()> onDidClick;
};

class SocialInterstitialAd {
  public:
    virtual ~SocialInterstitialAd() = default;
    virtual void Register(GameObject* owner) = 0;
    virtual void LoadAd() = 0;
    // Shows it if loaded (once); false when nothing is shown.
    virtual bool Show() = 0;
    virtual bool IsValid() const = 0;
    virtual void Dispose() = 0;

    std::function<void()> onDidLoad;
    std::function<void(const std::string& error)> onDidFail;
    std::function<void()> onWillLogImpression;
    std::function<void()> onDidClick;
    // Closing raises onDidClose and then onActivityDestroyed in the same frame, before any later callback.
    std::function<void()> onDidClose;
    std::function<void()> onActivityDestroyed;
};

class SocialAdsSdk {
  public:
    virtual ~SocialAdsSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual std::shared_ptr<SocialAdView> CreateAdView(const std::string& placementId, SocialAdSize size) = 0;
    virtual std::shared_ptr<SocialInterstitialAd> CreateInterstitial(const std::string& placementId) = 0;
};

}  // namespace engine
