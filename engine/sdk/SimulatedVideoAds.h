#pragma once
// SimulatedVideoAds: the video network as this build has it. After Initialize, and again after each finish
// or error, it announces placements ready once the policy's latency has passed, while its fill allows
// (fill=never: it announces nothing). A shown video waits for the console or ends by the policy's outcome.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/sdk/VideoAdsSdk.h"

namespace engine {

class Component;

class SimulatedVideoAds final : public VideoAdsSdk, public SimulatedAdNetwork {
  public:
    static constexpr const char* kDefaultVideoPlacement = "video";
    static constexpr const char* kDefaultRewardedPlacement = "rewardedVideo";

    explicit SimulatedVideoAds(AdEventQueue& queue);
    ~SimulatedVideoAds() override;

    void AddListener(VideoAdsListener* listener) override;
    void RemoveListener(VideoAdsListener* listener) override;
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;

    std::string Showing() const override;
    bool EndShown(AdOutcome outcome, const std::string& message, std::string& error) override;
    bool HasKind(AdKind kind) const override { return kind == AdKind::Rewarded || kind == AdKind::Video; }

    // The placements the network prepares by itself, and which of them is the rewarded one (shown, it
    // counts as `rewarded`; any other counts as `video`). Settings of the network, as on its dashboard.
    void SetPlacements(std::vector<std::string> placements, std::string rewardedPlacement);
    const std::vector<std::string>& placements() const { return placements_; }
    const std::string& rewardedPlacement() const { return rewardedPlacement_; }

    // The console's (and tests') hand on the network: announce `placementId` ready now (in the next event
    // pass), whatever the fill; report an error: every placement stops being ready until announced again.
    void AnnounceReady(const std::string& placementId);
    void ReportError(const std::string& message);

  private:
    struct Listener {
        VideoAdsListener* listener;
        Ref<Component> component;  // set when the listener is a component: it goes when that is destroyed
        bool isComponent;
    };
    // Announces `placementId` ready after the latency, if a draw of the fill allows.
    void ScheduleReady(const std::string& placementId);
    void PostReady(const std::string& placementId, double dueAt);
    template <class F>
    void Notify(const char* method, F&& call);
    // Reports the result in the next event pass, then (`prepareAgain`) prepares the placement again.
    void Finish(const std::string& placementId, VideoShowResult result, bool prepareAgain);
    void NotifyFinish(const std::string& placementId, VideoShowResult result);
    // Takes the video off the screen, reports its result (now, when already in the event pass) and
    // prepares the placement again.
    void Conclude(AdOutcome outcome, bool inEventPass);

    std::vector<Listener> listeners_;
    std::vector<std::string> placements_{kDefaultVideoPlacement, kDefaultRewardedPlacement};
    std::string rewardedPlacement_ = kDefaultRewardedPlacement;
    std::map<std::string, bool> ready_;
    std::map<std::string, int> readyEpoch_;  // bumped by a show or an error: older announcements are void
    std::string showing_;                    // placement on screen, or empty
    int showId_ = 0;
    bool initialized_ = false;
};

}  // namespace engine
