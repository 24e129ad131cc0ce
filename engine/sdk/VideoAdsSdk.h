#pragma once
// VideoAdsSdk: what the game sees of the video network's ad SDK. The network prepares its placements by
// itself and announces each one ready to its listeners; the game only asks whether a placement is ready
// and shows it. Listener calls run on the game thread, in the frame loop, never inside the call that
// caused them.
#include <string>

namespace engine {

enum class VideoShowResult { Failed, Skipped, Finished };

class VideoAdsListener {
  public:
    virtual ~VideoAdsListener() = default;
    virtual void OnVideoAdsReady(const std::string& placementId) = 0;
    virtual void OnVideoAdsDidStart(const std::string& placementId) = 0;
    virtual void OnVideoAdsDidError(const std::string& message) = 0;
    virtual void OnVideoAdsDidFinish(const std::string& placementId, VideoShowResult result) = 0;
};

class VideoAdsSdk {
  public:
    virtual ~VideoAdsSdk() = default;
    // A listener that is a Component is dropped when it is destroyed; any other must be removed by its
    // owner before it goes.
    virtual void AddListener(VideoAdsListener* listener) = 0;
    virtual void RemoveListener(VideoAdsListener* listener) = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    // Shows a ready placement. Showing one that is not ready, or while another video plays, shows nothing
    // and finishes it as Failed (in the next event pass).
    virtual void Show(const std::string& placementId) = 0;
};

}  // namespace engine
