/*
 * Mirrors the simulated networks' ads into a snapshot, one full-screen ad plus banner strips, and
 * turns presses on it into ad endings. Each frame and each pointer event goes through Update,
 * which has Observe rebuild the snapshot from scratch. Only seen_ carries over between rebuilds,
 * because it holds the time each network's current ad was first noticed. HitTest and End read the
 * snapshot, so they need an Update before them.
 */
#include "engine/render/AdOverlay.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AdNetworks.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/sdk/SimulatedSocialAds.h"
#include "engine/sdk/SimulatedVideoAds.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
constexpr float kReferenceHeight = 720.0f;
constexpr float kPhonePoints = 360.0f;  // a landscape phone screen's height in points
// The order is a priority: when several networks show a full-screen ad, the earliest here is the
// one drawn. seen_ is indexed by position in this array, so its size must keep up with it.
constexpr AdNetwork kNetworks[] = {AdNetwork::Search, AdNetwork::Social, AdNetwork::Video};

// The full-screen kind a network's Showing() names, and the count its shows go to.
AdOverlay::Kind KindOf(const SimulatedAdNetwork& network, const std::string& showing, AdKind& counted) {
    if (showing == "interstitial") {
        counted = AdKind::Interstitial;
        return AdOverlay::Kind::Interstitial;
    }
    if (showing == "rewarded") {
        counted = AdKind::Rewarded;
        return AdOverlay::Kind::RewardedVideo;
    }
    // The text after the prefix is the placement name. It makes the video a rewarded one only if
    // it equals the video network's rewarded placement.
    constexpr std::string_view kVideo = "video ";
    if (showing.compare(0, kVideo.size(), kVideo) == 0) {
        const auto* video = dynamic_cast<const SimulatedVideoAds*>(&network);
        const bool rewarded = video && showing.substr(kVideo.size()) == video->rewardedPlacement();
        counted = rewarded ? AdKind::Rewarded : AdKind::Video;
        return rewarded ? AdOverlay::Kind::RewardedVideo : AdOverlay::Kind::SkippableVideo;
    }
    // A banner, or any text not matched above, covers nothing and is tracked by the banner count.
    counted = AdKind::Banner;
    return AdOverlay::Kind::None;
}
}  // namespace

// A 720-pixel-high screen gives 2 pixels per point, which makes a banner strip 100 pixels high.
float AdOverlay::PointPixels() {
    return Canvas::screenSize.y / kPhonePoints;
}

void AdOverlay::Observe(AdNetworks& networks, double now) {
    const float w = Canvas::screenSize.x, h = Canvas::screenSize.y;
    // Button sizes are written for a 720-pixel-high screen. At 1080, s is 1.5 and the 72-pixel
    // button becomes 108.
    const float s = h / kReferenceHeight;
    const float strip = kBannerPoints * PointPixels();
    fullScreen_ = {};
    banners_.clear();
    for (std::size_t i = 0; i < std::size(kNetworks); ++i) {
        const AdNetwork id = kNetworks[i];
        SimulatedAdNetwork* network = networks.Simulated(id);
        if (!network) continue;
        const std::string showing = network->Showing();
        AdKind counted = AdKind::Banner;
        const Kind kind = KindOf(*network, showing, counted);
        Seen& seen = seen_[i];
        const long long shows = network->ShownCount(counted);
        // The count is compared as well as the text, because two interstitials in a row read the
        // same and the second would otherwise inherit the first one's clock. The clock starts when
        // the ad is noticed here, not when the network began it.
        if (showing != seen.showing || shows != seen.shows) seen = {showing, shows, now};

        if (id == AdNetwork::Search && showing == "banner") banners_.push_back({id, Rect(0, 0, w, strip)});
        if (id == AdNetwork::Social) {
            SocialAdPosition position = SocialAdPosition::Top;
            double y = 0.0;
            const auto* social = dynamic_cast<const SimulatedSocialAds*>(network);
            if (social && social->BannerPlacement(position, y)) {
                float top = 0.0f;
                if (position == SocialAdPosition::Bottom) top = h - strip;
                // The offset is in points and is kept on screen: at 720 pixels high, y = 100 puts
                // the top at 200, while y = 400 would give 800 and is held to 620.
                if (position == SocialAdPosition::Custom)
                    top = std::clamp(static_cast<float>(y) * PointPixels(), 0.0f, std::max(0.0f, h - strip));
                banners_.push_back({id, Rect(0, top, w, strip)});
            }
        }
        // This comes after the clock and banner work, so a covered ad's time still runs and its
        // network's banner is still listed.
        if (kind == Kind::None || fullScreen_.kind != Kind::None) continue;  // one ad covers the others

        const double elapsed = std::max(0.0, now - seen.since);
        FullScreen& f = fullScreen_;
        f.kind = kind;
        f.network = id;
        const float margin = 24.0f * s, side = 72.0f * s;
        if (kind == Kind::RewardedVideo) {
            const float skipWidth = 200.0f * s;
            f.button = Rect(w - margin - skipWidth, margin, skipWidth, side);
            f.buttonShown = true;
            f.secondsLeft = std::max(0.0, rewardedSeconds - elapsed);
        } else {
            f.button = Rect(w - margin - side, margin, side, side);
            // Three seconds into a skippable video with a closeDelay of 5, the button is hidden
            // and secondsLeft is 2.
            f.buttonShown = kind == Kind::Interstitial || elapsed >= closeDelay;
            f.secondsLeft = kind == Kind::SkippableVideo ? std::max(0.0, closeDelay - elapsed) : 0.0;
        }
    }
}

// Without a world or its ad networks the snapshot is emptied, so no stale ad keeps swallowing
// input.
void AdOverlay::Update(double now) {
    World* world = World::Current();
    AdNetworks* networks = world ? world->GetSystem<AdNetworks>() : nullptr;
    if (!networks) {
        fullScreen_ = {};
        banners_.clear();
        return;
    }
    Observe(*networks, now);
    // Observing again after a successful end drops the finished ad at once and lets another
    // network's ad take its place. If ending fails, the ad stays in the snapshot and the next
    // Update tries again.
    if (fullScreen_.kind == Kind::RewardedVideo && fullScreen_.secondsLeft <= 0.0 && End(AdOutcome::Complete))
        Observe(*networks, now);
}

// Ends the ad of the network named in the snapshot. That field defaults to Search when nothing is
// showing, so callers must first know that a full-screen ad is up.
bool AdOverlay::End(AdOutcome outcome) {
    World* world = World::Current();
    AdNetworks* networks = world ? world->GetSystem<AdNetworks>() : nullptr;
    SimulatedAdNetwork* network = networks ? networks->Simulated(fullScreen_.network) : nullptr;
    if (!network) return false;
    std::string error;
    if (network->EndShown(outcome, "", error)) return true;
    Log::Warning("ad overlay: " + error);
    return false;
}

AdOverlay::Hit AdOverlay::HitTest(Vector2 p) const {
    // Full-screen ads are tested before banners, and a button that is still hidden swallows the
    // press like the rest of the ad.
    if (covering())
        return fullScreen_.buttonShown && fullScreen_.button.Contains(p) ? Hit::Button : Hit::Swallow;
    for (const Banner& b : banners_)
        if (b.strip.Contains(p)) return Hit::Swallow;  // a tap on a banner is the banner's
    return Hit::Pass;
}

// Updating first tests the press against the ads showing now. Both flags are rewritten on every
// press, so nothing is left from an earlier one.
bool AdOverlay::PointerDown(Vector2 p, double now) {
    Update(now);
    const Hit hit = HitTest(p);
    ownsPress_ = hit != Hit::Pass;
    pressedButton_ = hit == Hit::Button;
    return ownsPress_;
}

bool AdOverlay::PointerUp(Vector2 p, double now) {
    Update(now);
    // The flags are taken and cleared together, so one press can close at most one ad. Sliding off
    // the button before release cancels the close, but the release is still taken.
    const bool owned = std::exchange(ownsPress_, false);
    const bool onButton = std::exchange(pressedButton_, false);
    if (owned && onButton && HitTest(p) == Hit::Button) {
        End(AdOutcome::Skip);  // closed before the end: a rewarded one earns nothing
        Update(now);
        return true;
    }
    // A release under a full-screen ad is the ad's even when the press came before it.
    return owned || covering();
}

void AdOverlay::BeginFrame() {
    // Callers of the pointer methods must pass times from this same clock, since seen_ compares
    // them with the times stored here.
    Update(Time::unscaledTime);
}

}  // namespace engine
