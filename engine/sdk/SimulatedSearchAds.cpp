/*
 * Plays the search network's part: loads, shows and endings change an ad's state and post events
 * to the shared queue, and the callbacks are raised from those events. Game code owns the ad
 * objects; the network and the queued events hold only weak references, so dropping an ad silences
 * it. In turn each ad watches the network's `life_` and must find it alive before using its
 * reference to the network. One full-screen ad at a time holds `showing_`, while banners are
 * tracked in a separate list.
 */
#include "engine/sdk/SimulatedSearchAds.h"

#include <type_traits>

namespace engine {
namespace {

constexpr const char* kNoFill = "No fill.";
constexpr const char* kAnotherShowing = "Another ad is showing.";

// Calls a registered callback (a copy: the callback may replace itself) under the guard.
template <class F, class... A>
void Raise(const std::string& where, const F& callback, const A&... args) {
    F copy = callback;
    if (copy) AdEventQueue::Call(where, [&] { copy(args...); });
}

}  // namespace

// The full-screen ad on show, as the network sees it.
class SimulatedSearchAds::Shown {
  public:
    // A base without template parameters, so that `showing_` can refer to an interstitial or a
    // rewarded ad, which are different instantiations of FullScreen.
    virtual ~Shown() = default;
    virtual AdKind kind() const = 0;
    virtual void End(AdOutcome outcome, const std::string& message) = 0;
};

class SimulatedSearchAds::Banner final : public SearchBannerView,
                                         public std::enable_shared_from_this<Banner> {
  public:
    Banner(SimulatedSearchAds& network, SearchAdPosition position)
        : network_(network), life_(network.life_), position_(position) {}

    void LoadAd(const SearchAdRequest& request) override {
        // Must come first: `network_` is a plain reference and dangles once the network has been
        // replaced or destroyed.
        if (!Live()) return;
        network_.lastTestDevices_ = request.testDevices();
        // A reload takes the banner off the screen until the new answer comes, and for good if
        // that answer is no fill.
        visible_ = false;
        // Makes older answers stale. After two quick loads the first event carries 1 while loadId_
        // is 2, so it returns and only the second is reported.
        const int load = ++loadId_;
        // Drawn now and carried in the event, so a policy set while the load is under way does not
        // alter its answer.
        const bool filled = network_.DrawFill();
        network_.queue_.Post(network_.AnswerDue(), [weak = weak_from_this(), load, filled] {
            auto self = weak.lock();
            if (!self || !self->Live() || self->loadId_ != load) return;
            if (filled) {
                self->visible_ = true;  // a banner goes on screen as soon as it has loaded
                self->network_.CountShown(AdKind::Banner);
                Raise("search network banner, onAdLoaded", self->onAdLoaded);
            } else {
                Raise("search network banner, onAdFailedToLoad", self->onAdFailedToLoad,
                      std::string(kNoFill));
            }
        });
    }
    void Destroy() override {
        // Never cleared, so Live() stays false: later loads do nothing and answers already queued
        // are dropped.
        destroyed_ = true;
        visible_ = false;
    }

    bool Live() const { return !destroyed_ && !life_.expired(); }
    bool visible() const { return visible_ && Live(); }
    SearchAdPosition position() const { return position_; }

  private:
    SimulatedSearchAds& network_;
    std::weak_ptr<int> life_;
    SearchAdPosition position_;
    int loadId_ = 0;
    bool visible_ = false;
    bool destroyed_ = false;
};

// One body for the interstitial and the rewarded ad, told apart by kRewarded. The state goes from
// Idle through Loading and Loaded to Showing and back to Idle; a load that is not filled returns
// to Idle at once.
template <class Api>
class SimulatedSearchAds::FullScreen final : public Api,
                                             public Shown,
                                             public std::enable_shared_from_this<FullScreen<Api>> {
    static constexpr bool kRewarded = std::is_same_v<Api, SearchRewardedAd>;

  public:
    explicit FullScreen(SimulatedSearchAds& network) : network_(network), life_(network.life_) {}

    void LoadAd(const SearchAdRequest& request) override {
        // A load during a show is ignored, since it would overwrite Showing while the network
        // still has this ad on screen. A load over a Loaded ad is allowed and gives that ad up:
        // IsLoaded() is false until the new answer.
        if (!Live() || state_ == State::Showing) return;
        network_.lastTestDevices_ = request.testDevices();
        state_ = State::Loading;
        const int load = ++loadId_;
        const bool filled = network_.DrawFill();
        network_.queue_.Post(network_.AnswerDue(), [weak = this->weak_from_this(), load, filled] {
            auto self = weak.lock();
            if (!self || !self->Live() || self->loadId_ != load || self->state_ != State::Loading) return;
            if (filled) {
                self->state_ = State::Loaded;
                Raise(self->Where("onAdLoaded"), self->onAdLoaded);
            } else {
                self->state_ = State::Idle;
                Raise(self->Where("onAdFailedToLoad"), self->onAdFailedToLoad, std::string(kNoFill));
            }
        });
    }
    bool IsLoaded() const override { return Live() && state_ == State::Loaded; }

    void Show() override {
        if (!IsLoaded()) return;
        auto weak = this->weak_from_this();
        // The refused ad stays Loaded, so it can be shown once the other has closed. A shown ad
        // whose holder has dropped it no longer locks and does not block this one.
        if (network_.showing_.lock()) {
            network_.queue_.Post(network_.Now(), [weak] {
                if (auto self = weak.lock(); self && self->Live())
                    Raise(self->Where("onAdFailedToShow"), self->onAdFailedToShow,
                          std::string(kAnotherShowing));
            });
            return;
        }
        state_ = State::Showing;
        const int show = ++showId_;
        // The converted pointer shares ownership with the whole ad, so `showing_` expires when the
        // game lets go of it.
        network_.showing_ = std::static_pointer_cast<Shown>(this->shared_from_this());
        network_.CountShown(kind());
        network_.queue_.Post(network_.Now(), [weak] {
            if (auto self = weak.lock(); self && self->Live())
                Raise(self->Where("onAdOpening"), self->onAdOpening);
        });
        // Read at the time of the show; a policy set later does not change how this show ends.
        const AdOutcome outcome = network_.policy().outcome;
        if (outcome == AdOutcome::Manual) return;
        network_.queue_.Post(network_.Now(), [weak, show, outcome] {
            auto self = weak.lock();
            // The show may already have been ended by End or Destroy. If the ad was then loaded
            // and shown again, this event carries show 1 while showId_ is 2, and must not close
            // the new show.
            if (!self || !self->Live() || self->state_ != State::Showing || self->showId_ != show) return;
            self->Close();
            self->RaiseEnd(outcome, "The ad failed to show.");
        });
    }

    // The interstitial's Destroy (the rewarded ad has none: it is only dropped). It overrides in one
    // instantiation and not the other, so it cannot say `override`; clang would warn about that.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
    // Close must run before destroyed_ is set, because Live() is false afterwards and `showing_`
    // would keep pointing at this ad. Live() also guards Close, which writes to the network. No
    // callback follows, as queued events find the ad not live.
    void Destroy() {
        if (state_ == State::Showing && Live()) Close();
        destroyed_ = true;
    }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

    AdKind kind() const override { return kRewarded ? AdKind::Rewarded : AdKind::Interstitial; }
    void End(AdOutcome outcome, const std::string& message) override {
        // The screen is free at once, while the callback waits for the event; a new load or
        // another ad's show may come in between.
        Close();
        network_.queue_.Post(network_.Now(), [weak = this->weak_from_this(), outcome, message] {
            // No check of state or show number here: this ending has already happened and is
            // reported even if the ad has been loaded again since.
            if (auto self = weak.lock(); self && self->Live()) self->RaiseEnd(outcome, message);
        });
    }

  private:
    enum class State { Idle, Loading, Loaded, Showing };

    bool Live() const { return !destroyed_ && !life_.expired(); }
    std::string Where(const char* callback) const {
        return std::string(kRewarded ? "search network rewarded ad, " : "search network interstitial, ") +
               callback;
    }
    // Off the screen; a shown ad is spent (load another).
    void Close() {
        state_ = State::Idle;
        network_.showing_.reset();
    }
    void RaiseEnd(AdOutcome outcome, const std::string& message) {
        if (outcome == AdOutcome::Fail) {
            Raise(Where("onAdFailedToShow"), this->onAdFailedToShow, message);
            return;
        }
        // Resolved at compile time because the interstitial has no onUserEarnedReward member.
        // Complete raises the reward and then onAdClosed; Skip raises onAdClosed alone.
        if constexpr (kRewarded) {
            if (outcome == AdOutcome::Complete)
                Raise(Where("onUserEarnedReward"), this->onUserEarnedReward, SearchReward{"Reward", 1.0});
        }
        Raise(Where("onAdClosed"), this->onAdClosed);
    }

    SimulatedSearchAds& network_;
    std::weak_ptr<int> life_;
    State state_ = State::Idle;
    int loadId_ = 0;
    int showId_ = 0;
    bool destroyed_ = false;
};

SimulatedSearchAds::SimulatedSearchAds(AdEventQueue& queue) : SimulatedAdNetwork(AdNetwork::Search, queue) {}

SimulatedSearchAds::~SimulatedSearchAds() = default;

void SimulatedSearchAds::Initialize(std::function<void()> onComplete) {
    initialized_ = true;
    // The event holds a weak `life_`, so if the network is replaced before the queue reaches it,
    // onComplete is not called.
    queue_.Post(Now(), [life = std::weak_ptr<int>(life_), onComplete = std::move(onComplete)] {
        if (!life.expired()) Raise("search network, initialisation complete", onComplete);
    });
}

std::shared_ptr<SearchBannerView> SimulatedSearchAds::CreateBannerView(const std::string& adUnitId,
                                                                       SearchAdSize size,
                                                                       SearchAdPosition position) {
    (void)adUnitId;
    (void)size;
    // Drops entries for banners the game has let go, so the list does not grow with every banner
    // ever made.
    std::erase_if(banners_, [](const std::weak_ptr<Banner>& b) { return b.expired(); });
    auto banner = std::make_shared<Banner>(*this, position);
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<SearchInterstitialAd> SimulatedSearchAds::CreateInterstitial(const std::string& adUnitId) {
    (void)adUnitId;
    return std::make_shared<FullScreen<SearchInterstitialAd>>(*this);
}

std::shared_ptr<SearchRewardedAd> SimulatedSearchAds::CreateRewardedAd(const std::string& adUnitId) {
    (void)adUnitId;
    return std::make_shared<FullScreen<SearchRewardedAd>>(*this);
}

std::string SimulatedSearchAds::Showing() const {
    // The full-screen ad is asked first because it hides a banner under it.
    if (auto shown = showing_.lock()) return AdKindName(shown->kind());
    for (const auto& weak : banners_)
        if (auto b = weak.lock(); b && b->visible()) return "banner";
    return "none";
}

bool SimulatedSearchAds::EndShown(AdOutcome outcome, const std::string& message, std::string& error) {
    auto shown = showing_.lock();
    // Manual is a policy setting and not a way for an ad to end, so it is refused here.
    if (!shown || outcome == AdOutcome::Manual) {
        error = NoShowError();
        return false;
    }
    // The local `shown` keeps the ad alive through End, whatever happens to `showing_` inside it.
    shown->End(outcome, message);
    return true;
}

}  // namespace engine
