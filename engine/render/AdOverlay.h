#pragma once
// AdOverlay: what a window shows of the ads the simulated networks have on screen, and what the player's
// clicks do to them. A full-screen ad covers everything: an interstitial (search or social network) with
// a close button from the start; the video network's skippable video with a close button that appears
// after closeDelay seconds; a rewarded video (search rewarded, or the video network's rewarded placement)
// with a skip button and a countdown of rewardedSeconds, after which it ends by itself as watched (the
// reward is earned). Closing or skipping ends the ad as closed early. A banner is a strip: the search
// network's at the top, the social network's at its position or offset. Times are unscaled seconds (the
// game may stop its clock under an ad); layout is in screen pixels, top-left origin, from
// Canvas::screenSize. Ads end through SimulatedAdNetwork::EndShown, as the console ends them.
// Made by the renderer: headless runs have none, and the console ends the ads there.
#include <array>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/Vector3.h"
#include "engine/sdk/AdPolicy.h"
#include "engine/ui/Rect.h"

namespace engine {

class AdNetworks;

class AdOverlay final : public System {
  public:
    enum class Kind { None, Interstitial, SkippableVideo, RewardedVideo };
    // What a press at a point does.
    enum class Hit {
        Pass,     // nothing of an ad there: the game's UI and controls get it
        Swallow,  // an ad covers the point; nothing happens
        Button,   // the close (or skip) button
    };
    struct FullScreen {
        Kind kind = Kind::None;
        AdNetwork network = AdNetwork::Search;
        Rect button;               // close or skip; x, y its top-left corner
        bool buttonShown = false;  // the skippable video's close button waits closeDelay seconds
        double secondsLeft = 0.0;  // rewarded: until the reward; skippable: until the close button
    };
    struct Banner {
        AdNetwork network;
        Rect strip;  // x, y its top-left corner
    };

    double closeDelay = 5.0;        // seconds before a skippable video can be closed
    double rewardedSeconds = 15.0;  // a rewarded video's length
    static constexpr float kBannerPoints = 50.0f;

    // Pixels per point: the screen is taken as 360 points high, as a phone held sideways.
    static float PointPixels();

    // Catches up with the networks at `now`: notices ads newly on screen (their clocks start) and ends a
    // rewarded video whose countdown has run out, as watched.
    void Update(double now);
    // As of the last Update.
    const FullScreen& fullScreen() const { return fullScreen_; }
    const std::vector<Banner>& banners() const { return banners_; }
    bool covering() const { return fullScreen_.kind != Kind::None; }

    Hit HitTest(Vector2 screenPixel) const;
    // A press and its release, at `now`: true when the overlay takes them (the UI and the touch controls
    // beneath get nothing). A release on the button the press landed on closes or skips the ad.
    bool PointerDown(Vector2 screenPixel, double now);
    bool PointerUp(Vector2 screenPixel, double now);

    void BeginFrame() override;

  private:
    struct Seen {
        std::string showing;   // the network's Showing()
        long long shows = -1;  // its shown count for that kind: a new ad of the same kind restarts the clock
        double since = 0.0;
    };
    void Observe(AdNetworks& networks, double now);
    bool End(AdOutcome outcome);

    std::array<Seen, 3> seen_;
    FullScreen fullScreen_;
    std::vector<Banner> banners_;
    bool pressedButton_ = false;  // the press landed on the button
    bool ownsPress_ = false;      // the press was the overlay's
};

}  // namespace engine
