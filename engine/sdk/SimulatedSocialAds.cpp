/*
 * Plays the social network's part: banner views and interstitials answer loads and shows through
 * events on the shared queue, and callbacks are raised only from there. Here loading a banner does
 * not display it; the game must call Show, whose result tells at once whether it was accepted.
 * Each ad has a Lifetime that is tested before the network is used or a callback raised. The
 * network keeps weak references to its ads, so their holders decide how long they exist.
 */
#include "engine/sdk/SimulatedSocialAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

constexpr const char* kNoFill = "No fill";

template <class F, class... A>
void Raise(const char* where, const F& callback, const A&... args) {
    // The copy keeps the running function alive if the handler assigns a new one to the same
    // member; an empty callback is skipped.
    F copy = callback;
    if (copy) AdEventQueue::Call(where, [&] { copy(args...); });
}

// Disposal, the network's life and the scene object the ad is registered with decide whether it may
// still call back.
class Lifetime {
  public:
    explicit Lifetime(std::weak_ptr<int> network) : network_(std::move(network)) {}
    // `registered_` tells an ad that was never tied to an object from one whose object has gone,
    // since `owner_` tests false in both cases. Registering null unties the ad again.
    void Register(GameObject* owner) {
        owner_ = owner;
        registered_ = owner != nullptr;
    }
    void Dispose() { disposed_ = true; }
    bool Live() const { return !disposed_ && !network_.expired() && (!registered_ || owner_); }

  private:
    std::weak_ptr<int> network_;
    Ref<GameObject> owner_;
    bool registered_ = false;
    bool disposed_ = false;
};

}  // namespace

// A banner with two separate flags: `loaded_` says that it may be shown, `visible_` that it has
// been placed on screen.
class SimulatedSocialAds::View final : public SocialAdView, public std::enable_shared_from_this<View> {
  public:
    explicit View(SimulatedSocialAds& network) : network_(network), life_(network.life_) {}

    void Register(GameObject* owner) override { life_.Register(owner); }
    void LoadAd() override {
        if (!life_.Live()) return;
        // A reload hides the banner and makes it invalid; after a fill the game has to call Show
        // again.
        loaded_ = visible_ = false;
        const int load = ++loadId_;
        const bool filled = network_.DrawFill();
        network_.queue_.Post(network_.AnswerDue(), [weak = weak_from_this(), load, filled] {
            auto self = weak.lock();
            // Drops the answer of a load that a later LoadAd has replaced, as well as that of an
            // ad no longer live.
            if (!self || !self->life_.Live() || self->loadId_ != load) return;
            // Set before the callback, so that an onDidLoad handler can call Show and succeed.
            self->loaded_ = filled;
            if (filled)
                Raise("social network banner, onDidLoad", self->onDidLoad);
            else
                Raise("social network banner, onDidFail", self->onDidFail, std::string(kNoFill));
        });
    }
    bool Show(SocialAdPosition position) override {
        // Custom without a height reuses the last one: after Show(40.0), Show(Custom) stays at 40.
        // Any other position sets y_ to 0, and a later Show(Custom) starts from there.
        return Place(position, position == SocialAdPosition::Custom ? y_ : 0.0);
    }
    bool Show(double y) override { return Place(SocialAdPosition::Custom, y); }
    bool IsValid() const override { return loaded_ && life_.Live(); }
    void Dispose() override {
        life_.Dispose();
        visible_ = false;
    }

    bool visible() const { return visible_ && life_.Live(); }
    SocialAdPosition position() const { return position_; }
    double y() const { return y_; }

  private:
    bool Place(SocialAdPosition position, double y) {
        // IsValid() includes the life test, so `network_` can be used below.
        if (!IsValid()) return false;
        position_ = position;
        y_ = y;
        if (visible_) return true;  // moved, not shown again
        visible_ = true;
        // Counted only when the banner goes from hidden to visible: two Show calls in a row give
        // one count and one impression, while a reload followed by Show gives another.
        network_.CountShown(AdKind::Banner);
        network_.queue_.Post(network_.Now(), [weak = weak_from_this()] {
            if (auto self = weak.lock(); self && self->life_.Live())
                Raise("social network banner, onWillLogImpression", self->onWillLogImpression);
        });
        return true;
    }

    SimulatedSocialAds& network_;
    Lifetime life_;
    SocialAdPosition position_ = SocialAdPosition::Custom;
    double y_ = 0.0;
    int loadId_ = 0;
    bool loaded_ = false;
    bool visible_ = false;
};

// The full-screen ad, with the states Idle, Loading, Loaded and Showing. Each show uses up the
// loaded ad, and a new LoadAd is needed before the next.
class SimulatedSocialAds::Interstitial final : public SocialInterstitialAd,
                                               public std::enable_shared_from_this<Interstitial> {
  public:
    explicit Interstitial(SimulatedSocialAds& network) : network_(network), life_(network.life_) {}

    void Register(GameObject* owner) override { life_.Register(owner); }
    void LoadAd() override {
        // Loading during a show would lose the Showing state while the network still has this ad
        // on screen.
        if (!life_.Live() || state_ == State::Showing) return;
        state_ = State::Loading;
        const int load = ++loadId_;
        const bool filled = network_.DrawFill();
        network_.queue_.Post(network_.AnswerDue(), [weak = weak_from_this(), load, filled] {
            auto self = weak.lock();
            if (!self || !self->life_.Live() || self->loadId_ != load || self->state_ != State::Loading)
                return;
            // The state changes before the callback, so an onDidLoad handler may show the ad right
            // away and an onDidFail handler may start a new load.
            self->state_ = filled ? State::Loaded : State::Idle;
            if (filled)
                Raise("social network interstitial, onDidLoad", self->onDidLoad);
            else
                Raise("social network interstitial, onDidFail", self->onDidFail, std::string(kNoFill));
        });
    }
    bool Show() override {
        // Refusal is told by the result alone, with no callback, and an ad refused because another
        // is showing stays loaded. IsValid() goes first, as it makes sure the network is still
        // there to ask.
        if (!IsValid() || network_.showing_.lock()) return false;
        state_ = State::Showing;
        const int show = ++showId_;
        network_.showing_ = weak_from_this();
        network_.CountShown(AdKind::Interstitial);
        auto weak = weak_from_this();
        network_.queue_.Post(network_.Now(), [weak] {
            if (auto self = weak.lock(); self && self->life_.Live())
                Raise("social network interstitial, onWillLogImpression", self->onWillLogImpression);
        });
        const AdOutcome outcome = network_.policy().outcome;
        if (outcome == AdOutcome::Manual) return true;
        network_.queue_.Post(network_.Now(), [weak, show, outcome] {
            auto self = weak.lock();
            // Skips a show that was ended by other means, also when the ad is already on a later
            // show and showId_ has moved past `show`.
            if (!self || !self->life_.Live() || self->state_ != State::Showing || self->showId_ != show)
                return;
            self->Close();
            self->RaiseEnd(outcome, "The ad failed to show.");
        });
        return true;
    }
    bool IsValid() const override { return state_ == State::Loaded && life_.Live(); }
    void Dispose() override {
        // Comes before life_.Dispose(), after which Live() is false and the network's `showing_`
        // would not be released. An ad whose network has gone skips Close, which would write to
        // it.
        if (state_ == State::Showing && life_.Live()) Close();
        life_.Dispose();
    }

    void End(AdOutcome outcome, const std::string& message) {
        // Takes the ad off the screen now and leaves only the callbacks to the event, which copies
        // the message because the caller's string may be gone by then.
        Close();
        network_.queue_.Post(network_.Now(), [weak = weak_from_this(), outcome, message] {
            if (auto self = weak.lock(); self && self->life_.Live()) self->RaiseEnd(outcome, message);
        });
    }
    // `showing_` can still lock an ad whose registered object has gone, so the network asks this
    // as well.
    bool showing() const { return state_ == State::Showing && life_.Live(); }

  private:
    enum class State { Idle, Loading, Loaded, Showing };

    void Close() {
        state_ = State::Idle;
        network_.showing_.reset();
    }
    // Fail raises onDidFail alone. Complete and Skip end alike here, because this ad has no reward
    // to give.
    void RaiseEnd(AdOutcome outcome, const std::string& message) {
        if (outcome == AdOutcome::Fail) {
            Raise("social network interstitial, onDidFail", onDidFail, message);
            return;
        }
        // Both in one pass: the close handler usually disposes this ad, and the activity still goes.
        auto keep = shared_from_this();
        // There is no life test between the two calls, so a Dispose in the first handler does not
        // stop the second.
        Raise("social network interstitial, onDidClose", onDidClose);
        Raise("social network interstitial, onActivityDestroyed", onActivityDestroyed);
    }

    SimulatedSocialAds& network_;
    Lifetime life_;
    State state_ = State::Idle;
    int loadId_ = 0;
    int showId_ = 0;
};

SimulatedSocialAds::SimulatedSocialAds(AdEventQueue& queue) : SimulatedAdNetwork(AdNetwork::Social, queue) {}

SimulatedSocialAds::~SimulatedSocialAds() = default;

std::shared_ptr<SocialAdView> SimulatedSocialAds::CreateAdView(const std::string& placementId,
                                                               SocialAdSize size) {
    (void)placementId;
    (void)size;
    // Clears out views that no longer exist, so the list holds only those the game still has.
    std::erase_if(views_, [](const std::weak_ptr<View>& v) { return v.expired(); });
    auto view = std::make_shared<View>(*this);
    views_.push_back(view);
    return view;
}

std::shared_ptr<SocialInterstitialAd> SimulatedSocialAds::CreateInterstitial(const std::string& placementId) {
    (void)placementId;
    return std::make_shared<Interstitial>(*this);
}

std::string SimulatedSocialAds::Showing() const {
    if (auto shown = showing_.lock(); shown && shown->showing()) return "interstitial";
    SocialAdPosition position;
    double y;
    // Only the result matters here; the position and height are filled in for other callers of
    // BannerPlacement.
    return BannerPlacement(position, y) ? "banner" : "none";
}

// With several visible banners the one created first wins. When none is visible the outputs are
// left untouched, so a caller must check the result before reading them.
bool SimulatedSocialAds::BannerPlacement(SocialAdPosition& position, double& y) const {
    for (const auto& weak : views_) {
        if (auto v = weak.lock(); v && v->visible()) {
            position = v->position();
            y = v->y();
            return true;
        }
    }
    return false;
}

bool SimulatedSocialAds::EndShown(AdOutcome outcome, const std::string& message, std::string& error) {
    auto shown = showing_.lock();
    // Manual names no ending, so it is refused like an empty screen.
    if (!shown || !shown->showing() || outcome == AdOutcome::Manual) {
        error = NoShowError();
        return false;
    }
    shown->End(outcome, message);
    return true;
}

}  // namespace engine
