/*
 * Plays the video network's part by turning requests into events on the ad queue, and those events
 * into listener calls. A placement is scheduled, becomes ready, is used up by a show and is
 * scheduled again after its finish has been reported. Announcements carry the placement's epoch
 * and policy endings carry the show's number, so an event overtaken by newer state does nothing
 * when it runs. Posted events also check a weak reference to life_ before they touch the object.
 * At most one video is on screen at a time, named by showing_.
 */
#include "engine/sdk/SimulatedVideoAds.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

SimulatedVideoAds::SimulatedVideoAds(AdEventQueue& queue) : SimulatedAdNetwork(AdNetwork::Video, queue) {}

SimulatedVideoAds::~SimulatedVideoAds() = default;

void SimulatedVideoAds::AddListener(VideoAdsListener* listener) {
    if (!listener) return;
    for (const Listener& l : listeners_)
        if (l.listener == listener) return;
    // Cast now, while the pointer is known to be live. The flag is kept apart because an empty Ref
    // alone could not tell a destroyed component from a listener that never was one.
    auto* component = dynamic_cast<Component*>(listener);
    listeners_.push_back({listener, Ref<Component>(component), component != nullptr});
}

void SimulatedVideoAds::RemoveListener(VideoAdsListener* listener) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.listener == listener; });
}

template <class F>
void SimulatedVideoAds::Notify(const char* method, F&& call) {
    // A listener may add or remove listeners from its callback: call the ones there were, if still there.
    std::vector<Listener> now = listeners_;
    for (const Listener& l : now) {
        // Looked up again in the live list for each call: a listener removed earlier in this round
        // is skipped, and one added during it first hears the next event.
        auto still = std::find_if(listeners_.begin(), listeners_.end(),
                                  [&](const Listener& x) { return x.listener == l.listener; });
        if (still == listeners_.end()) continue;
        if (l.isComponent) {
            Component* c = l.component.get();
            if (!c) {
                listeners_.erase(still);  // destroyed: its pointer is not followed
                continue;
            }
            World::Guarded(c, method, [&] { call(*l.listener); });
        } else {
            AdEventQueue::Call(std::string("video network listener, ") + method, [&] { call(*l.listener); });
        }
    }
}

void SimulatedVideoAds::Initialize(const std::string& gameId, bool testMode) {
    (void)gameId;
    (void)testMode;
    if (initialized_) return;
    initialized_ = true;
    // Uses the list as it stands now, so SetPlacements must come first for its placements to be
    // scheduled here.
    for (const std::string& p : placements_) ScheduleReady(p);
}

bool SimulatedVideoAds::IsReady(const std::string& placementId) const {
    auto it = ready_.find(placementId);
    return it != ready_.end() && it->second;
}

void SimulatedVideoAds::ScheduleReady(const std::string& placementId) {
    // A failed draw posts nothing and sets no retry.
    if (DrawFill()) PostReady(placementId, AnswerDue());
}

void SimulatedVideoAds::PostReady(const std::string& placementId, double dueAt) {
    // Example: an announcement waits out its latency with epoch 0, AnnounceReady makes the
    // placement ready sooner, and a show raises the epoch to 1. The late one then finds 1 instead
    // of 0 and is dropped, so the used placement does not turn ready early.
    const int epoch = readyEpoch_[placementId];
    queue_.Post(dueAt, [this, life = std::weak_ptr<int>(life_), placementId, epoch] {
        if (life.expired() || readyEpoch_[placementId] != epoch) return;
        // Set before the listeners are told, so one may call Show from its callback.
        ready_[placementId] = true;
        Notify("OnVideoAdsReady", [&](VideoAdsListener& l) { l.OnVideoAdsReady(placementId); });
    });
}

void SimulatedVideoAds::Show(const std::string& placementId) {
    if (!IsReady(placementId) || !showing_.empty()) {
        // Nothing is prepared again, since this request used nothing up; a video already on screen
        // keeps playing.
        Finish(placementId, VideoShowResult::Failed, false);
        return;
    }
    ready_[placementId] = false;
    ++readyEpoch_[placementId];
    showing_ = placementId;
    const int show = ++showId_;
    CountShown(placementId == rewardedPlacement_ ? AdKind::Rewarded : AdKind::Video);
    auto life = std::weak_ptr<int>(life_);
    queue_.Post(Now(), [this, life, placementId] {
        if (life.expired()) return;
        Notify("OnVideoAdsDidStart", [&](VideoAdsListener& l) { l.OnVideoAdsDidStart(placementId); });
    });
    const AdOutcome outcome = policy().outcome;
    // showing_ stays set until EndShown, and every Show until then finishes as Failed.
    if (outcome == AdOutcome::Manual) return;
    queue_.Post(Now(), [this, life, show, outcome] {
        // If EndShown has ended show 1 and show 2 has begun, showId_ is 2 and the ending posted
        // for show 1 must not close it.
        if (life.expired() || showing_.empty() || showId_ != show) return;
        Conclude(outcome, true);
    });
}

void SimulatedVideoAds::Finish(const std::string& placementId, VideoShowResult result, bool prepareAgain) {
    queue_.Post(Now(), [this, life = std::weak_ptr<int>(life_), placementId, result, prepareAgain] {
        if (life.expired()) return;
        NotifyFinish(placementId, result);
        if (prepareAgain) ScheduleReady(placementId);
    });
}

void SimulatedVideoAds::NotifyFinish(const std::string& placementId, VideoShowResult result) {
    Notify("OnVideoAdsDidFinish", [&](VideoAdsListener& l) { l.OnVideoAdsDidFinish(placementId, result); });
}

void SimulatedVideoAds::Conclude(AdOutcome outcome, bool inEventPass) {
    // Cleared before any listener runs, so a finish callback can show another ready placement at
    // once.
    std::string placement = std::exchange(showing_, std::string());
    VideoShowResult result = outcome == AdOutcome::Complete ? VideoShowResult::Finished
                             : outcome == AdOutcome::Skip   ? VideoShowResult::Skipped
                                                            : VideoShowResult::Failed;
    // The placement is prepared again once its finish has been reported: ready comes in a later pass.
    if (inEventPass) {
        NotifyFinish(placement, result);
        ScheduleReady(placement);
    } else {
        Finish(placement, result, true);
    }
}

bool SimulatedVideoAds::EndShown(AdOutcome outcome, const std::string& message, std::string& error) {
    (void)message;  // a finish carries no message: a failed video is the result Failed
    // Manual names no ending, so it is refused just as when nothing is on screen.
    if (showing_.empty() || outcome == AdOutcome::Manual) {
        error = NoShowError();
        return false;
    }
    Conclude(outcome, false);
    return true;
}

std::string SimulatedVideoAds::Showing() const {
    return showing_.empty() ? "none" : "video " + showing_;
}

void SimulatedVideoAds::SetPlacements(std::vector<std::string> placements, std::string rewardedPlacement) {
    placements_ = std::move(placements);
    rewardedPlacement_ = std::move(rewardedPlacement);
}

void SimulatedVideoAds::AnnounceReady(const std::string& placementId) {
    // An unknown placement joins the list, so a later ReportError covers it too.
    if (std::find(placements_.begin(), placements_.end(), placementId) == placements_.end())
        placements_.push_back(placementId);
    PostReady(placementId, Now());
}

void SimulatedVideoAds::ReportError(const std::string& message) {
    // Readiness goes at once and pending announcements are voided, so IsReady is already false
    // when listeners hear of the error. A video on screen is left alone.
    for (const std::string& p : placements_) {
        ready_[p] = false;
        ++readyEpoch_[p];
    }
    queue_.Post(Now(), [this, life = std::weak_ptr<int>(life_), message] {
        if (life.expired()) return;
        Notify("OnVideoAdsDidError", [&](VideoAdsListener& l) { l.OnVideoAdsDidError(message); });
        // Before Initialize nothing is scheduled here, because Initialize does that itself.
        if (initialized_)
            for (const std::string& p : placements_) ScheduleReady(p);
    });
}

}  // namespace engine
