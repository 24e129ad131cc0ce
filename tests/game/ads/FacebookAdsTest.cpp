// The social-network adapter on a real world and the simulated network (frames advanced by hand): the
// banner that loads hidden and shows only once loaded, the interstitial shown once and reloaded after it
// closes, the idle second copy, the banner re-placed at the custom offset on a rotation, and the exact
// log line of every interstitial event (through a scripted SDK that can raise each one).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/SimulatedSocialAds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdTypes.h"
#include "game/ads/FacebookAds.h"
#include "tests/engine/sdk/AdTestSupport.h"

namespace {

using engine::AdKind;
using engine::AdNetwork;
using engine::AdOutcome;
using engine::ScreenOrientation;
using engine::SocialAdPosition;
using Strings = std::vector<std::string>;

class FacebookAdsTest : public testing_support::AdFixture {
  protected:
    void SetUp() override {
        AdFixture::SetUp();
        RegisterAdTypes();
        social = dynamic_cast<engine::SimulatedSocialAds*>(ads->Simulated(AdNetwork::Social));
        savedWidth = engine::Screen::width;
        savedHeight = engine::Screen::height;
        savedOrientation = engine::Screen::orientation;
        savedCanvas = engine::Canvas::screenSize;
    }
    void TearDown() override {
        engine::Screen::width = savedWidth;
        engine::Screen::height = savedHeight;
        engine::Screen::orientation = savedOrientation;
        engine::Canvas::screenSize = savedCanvas;
        AdFixture::TearDown();
    }

    // An adapter on its own object, with a layout rectangle over the screen so it hears of rotations.
    // It wakes now and starts in the next frame.
    FacebookAds* Make(const char* name = "AdManager") {
        engine::GameObject* go = world->CreateGameObject(name);
        go->AddComponent<engine::RectTransform>()->Stretch();
        auto* fb = go->AddComponent<FacebookAds>();
        fb->FB_BannerID = "banner-placement";
        fb->FB_IntrestitialID = "interstitial-placement";
        return fb;
    }
    static engine::Value Field(FacebookAds* fb, const char* name) {
        const engine::FieldInfo* f = fb->type()->FindField(name);
        EXPECT_NE(f, nullptr) << name;
        return f ? f->get(fb) : engine::Value();
    }
    static bool BannerLoaded(FacebookAds* fb) { return Field(fb, "isBannerloaded").asBool(); }
    // Turns the screen: the size the UI lays out against changes with it.
    static void Rotate(ScreenOrientation orientation, int width, int height) {
        engine::Screen::orientation = orientation;
        engine::Screen::width = width;
        engine::Screen::height = height;
        engine::Canvas::screenSize = {static_cast<float>(width), static_cast<float>(height)};
    }
    // The banner on screen as "top", "bottom", "custom Y" or "none".
    std::string Banner() const {
        SocialAdPosition position;
        double y = 0;
        if (!social->BannerPlacement(position, y)) return "none";
        if (position == SocialAdPosition::Top) return "top";
        if (position == SocialAdPosition::Bottom) return "bottom";
        return "custom " + std::to_string(static_cast<int>(y));
    }
    // Log lines written since the last call (or SetUp), word for word; every one at Info level.
    Strings NewLines() {
        Strings out;
        for (const auto& line : engine::Log::Since(logMark)) {
            EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
            out.push_back(line.text);
            logMark = line.seq;
        }
        return out;
    }
    int Count(const Strings& lines, const std::string& text) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }

    engine::SimulatedSocialAds* social = nullptr;
    int savedWidth = 0, savedHeight = 0;
    ScreenOrientation savedOrientation{};
    engine::Vector2 savedCanvas;
};

TEST_F(FacebookAdsTest, StartLoadsBothAdsHiddenAndTheFirstShowBannerWhileLoadingOnlyStartsANewLoad) {
    SetPolicy(AdNetwork::Social, {"latency=1"});
    FacebookAds* fb = Make();
    Frames(1);  // Start: the SDK comes up, both loads go out, answers due 1 s later
    EXPECT_TRUE(engine::AdNetworks::Social().IsInitialized());

    Advance(0.5);
    fb->ShowBanner(SocialAdPosition::Top);  // still loading: throws this load away and asks again
    EXPECT_EQ(Banner(), "none");
    Advance(0.75);  // past the first answer: that banner was disposed, so it never reports
    EXPECT_FALSE(BannerLoaded(fb));
    EXPECT_TRUE(fb->isLoadedIntrestitial) << "the interstitial's own load was not touched";
    Advance(0.5);  // past the second answer
    EXPECT_TRUE(BannerLoaded(fb));
    EXPECT_EQ(Banner(), "none") << "a loaded banner waits for ShowBanner";

    fb->ShowBanner(SocialAdPosition::Top);
    EXPECT_EQ(Banner(), "top");
    EXPECT_EQ(Field(fb, "currentAdViewPosition").asInt(), 0) << "ShowBanner keeps the custom position";
    EXPECT_EQ(NewLines(), Strings{"Interstitial ad loaded."}) << "banner events write nothing";

    // Hidden: a fresh banner loads in the background; showing it before it answers shows nothing.
    fb->HideBanner();
    EXPECT_EQ(NewLines(), Strings{"AdViewTest was destroyed!"});
    EXPECT_EQ(Banner(), "none");
    EXPECT_FALSE(BannerLoaded(fb));
    fb->ShowBanner(SocialAdPosition::Bottom);
    EXPECT_EQ(Banner(), "none");
    Advance(1.5);
    EXPECT_TRUE(BannerLoaded(fb));
    EXPECT_EQ(Banner(), "none");
    fb->ShowBanner(SocialAdPosition::Bottom);
    EXPECT_EQ(Banner(), "bottom");
}

TEST_F(FacebookAdsTest, AFailedBannerLoadClearsTheFlagSilentlyAndShowBannerTriesAgain) {
    SetPolicy(AdNetwork::Social, {"fill=never"});
    FacebookAds* fb = Make();
    Frames(2);
    EXPECT_FALSE(BannerLoaded(fb));
    EXPECT_EQ(NewLines(), Strings{"Interstitial ad failed to load with error: No fill"});

    SetPolicy(AdNetwork::Social, {"fill=always"});
    fb->ShowBanner(SocialAdPosition::Top);
    EXPECT_EQ(Banner(), "none");
    Frames(1);
    EXPECT_TRUE(BannerLoaded(fb));
    fb->ShowBanner(SocialAdPosition::Top);
    EXPECT_EQ(Banner(), "top");
}

TEST_F(FacebookAdsTest, ShowInterstitialTwiceWithOneLoadedShowsItOnceThenStartsALoad) {
    FacebookAds* fb = Make();
    Frames(2);
    ASSERT_TRUE(fb->isLoadedIntrestitial);
    EXPECT_EQ(NewLines(), Strings{"Interstitial ad loaded."});

    fb->ShowInterstitial();
    EXPECT_FALSE(fb->isLoadedIntrestitial);
    EXPECT_EQ(social->ShownCount(AdKind::Interstitial), 1);
    EXPECT_EQ(social->Showing(), "interstitial");

    fb->ShowInterstitial();
    EXPECT_EQ(social->ShownCount(AdKind::Interstitial), 1) << "nothing loaded: nothing shown";
    EXPECT_EQ(social->Showing(), "interstitial") << "the ad being watched stays up";
    Frames(1);
    EXPECT_EQ(NewLines(), (Strings{"Interstitial ad logged impression.", "Interstitial ad loaded."}));
    EXPECT_TRUE(fb->isLoadedIntrestitial);

    // The first one still reports its close, and the next load follows it.
    std::string error;
    ASSERT_TRUE(social->EndShown(AdOutcome::Skip, "", error)) << error;
    Frames(1);
    EXPECT_EQ(NewLines(), Strings{"Interstitial ad did close."});
    Frames(1);
    EXPECT_EQ(NewLines(), Strings{"Interstitial ad loaded."});
    fb->ShowInterstitial();
    EXPECT_EQ(social->ShownCount(AdKind::Interstitial), 2);
}

TEST_F(FacebookAdsTest, HowAShownInterstitialEndsDecidesTheLinesAndWhetherTheNextOneLoads) {
    struct Case {
        AdOutcome outcome;
        Strings lines;      // in the frame after the end
        Strings nextFrame;  // in the frame after that
    };
    const Case cases[] = {
        {AdOutcome::Skip, {"Interstitial ad did close."}, {"Interstitial ad loaded."}},
        {AdOutcome::Complete, {"Interstitial ad did close."}, {"Interstitial ad loaded."}},
        // Failing to show is no close: nothing loads until the game asks again.
        {AdOutcome::Fail, {"Interstitial ad failed to load with error: The ad failed to show."}, {}},
    };
    FacebookAds* fb = Make();
    Frames(2);
    NewLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::AdOutcomeName(c.outcome));
        if (!fb->isLoadedIntrestitial) {
            fb->ShowInterstitial();  // asks for one
            Frames(1);
            EXPECT_EQ(NewLines(), Strings{"Interstitial ad loaded."});
        }
        ASSERT_TRUE(fb->isLoadedIntrestitial);
        fb->ShowInterstitial();
        Frames(1);
        EXPECT_EQ(NewLines(), Strings{"Interstitial ad logged impression."});
        std::string error;
        ASSERT_TRUE(social->EndShown(c.outcome, "The ad failed to show.", error)) << error;
        Frames(1);
        const Strings lines = NewLines();
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(Count(lines, "Game should resume."), 0);
        EXPECT_EQ(social->Showing(), "none");
        Frames(1);
        EXPECT_EQ(NewLines(), c.nextFrame);
        EXPECT_EQ(fb->isLoadedIntrestitial, !c.nextFrame.empty());
        EXPECT_EQ(Field(fb, "didClose").asBool(), false) << "a fresh load clears it";
    }
}

TEST_F(FacebookAdsTest, OnlyTheFirstCopyTakesTheSlotAndACopyStartedAfterTheSdkIsUpLoadsNothing) {
    FacebookAds* first = Make("First");
    EXPECT_EQ(FacebookAds::Instance, first) << "taken on wake";
    Frames(2);
    ASSERT_TRUE(first->isLoadedIntrestitial);

    FacebookAds* second = Make("Second");
    EXPECT_EQ(FacebookAds::Instance, first);
    Frames(3);
    EXPECT_FALSE(second->isLoadedIntrestitial);
    EXPECT_FALSE(BannerLoaded(second));
    EXPECT_EQ(NewLines(), Strings{"Interstitial ad loaded."}) << "one load, the first copy's";
    EXPECT_EQ(FacebookAds::Instance, first);

    // Once the holder has gone the slot is empty again: the next copy to wake takes it, and the
    // copy already awake does not.
    engine::Destroy(first->gameObject());
    Frames(1);
    EXPECT_FALSE(FacebookAds::Instance);
    FacebookAds* third = Make("Third");
    EXPECT_EQ(FacebookAds::Instance, third);
    Frames(2);
    EXPECT_FALSE(third->isLoadedIntrestitial) << "the SDK is still up: it loads nothing either";
    EXPECT_TRUE(NewLines().empty());
}

TEST_F(FacebookAdsTest, ARotationRePlacesTheBannerAtTheCustomOffset) {
    FacebookAds* fb = Make();
    Frames(2);
    ASSERT_TRUE(BannerLoaded(fb));
    fb->ShowBanner(SocialAdPosition::Bottom);
    EXPECT_EQ(Banner(), "bottom");

    Rotate(ScreenOrientation::Portrait, 720, 1280);
    Frames(1);
    EXPECT_EQ(Banner(), "custom 100");
    EXPECT_EQ(Field(fb, "currentScreenOrientation").asInt(), static_cast<int>(ScreenOrientation::Portrait));

    // A new size in the same orientation is no rotation: the banner stays where ShowBanner put it.
    fb->ShowBanner(SocialAdPosition::Top);
    Rotate(ScreenOrientation::Portrait, 800, 1280);
    Frames(1);
    EXPECT_EQ(Banner(), "top");

    Rotate(ScreenOrientation::LandscapeRight, 1280, 720);
    Frames(1);
    EXPECT_EQ(Banner(), "custom 100");

    // A fresh banner that was never shown goes on screen with the next rotation.
    fb->HideBanner();
    Frames(1);
    ASSERT_TRUE(BannerLoaded(fb));
    EXPECT_EQ(Banner(), "none");
    Rotate(ScreenOrientation::Portrait, 720, 1280);
    Frames(1);
    EXPECT_EQ(Banner(), "custom 100");
}

TEST_F(FacebookAdsTest, SetAdViewPositionByNameShowsTheBannerThereAndARotationKeepsIt) {
    struct Case {
        int position;
        std::string shown;  // right after the call
        int remembered;     // currentAdViewPosition afterwards
    };
    const Case cases[] = {
        {1, "top", 1},         {2, "bottom", 2},
        {0, "custom 100", 0},  {7, "custom 100", 0},  // not a position: nothing moves, nothing is remembered
        {-1, "custom 100", 0}, {1, "top", 1},
    };
    FacebookAds* fb = Make();
    Frames(2);
    ASSERT_TRUE(BannerLoaded(fb));
    const engine::MethodInfo* method = fb->type()->FindMethod("SetAdViewPosition");
    ASSERT_NE(method, nullptr);
    bool portrait = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        std::string error;
        const engine::Value arg(c.position);
        ASSERT_TRUE(method->invoke(fb, &arg, nullptr, error)) << error;
        EXPECT_EQ(Banner(), c.shown);
        EXPECT_EQ(Field(fb, "currentAdViewPosition").asInt(), c.remembered);

        portrait = !portrait;
        if (portrait)
            Rotate(ScreenOrientation::Portrait, 720, 1280);
        else
            Rotate(ScreenOrientation::LandscapeLeft, 1280, 720);
        Frames(1);
        EXPECT_EQ(Banner(), c.remembered == 0 ? "custom 100" : c.shown) << "after a rotation";
    }
}

TEST_F(FacebookAdsTest, TheOperationsAreCallableByName) {
    FacebookAds* fb = Make();
    Frames(2);
    const engine::Value top(1);
    struct Call {
        const char* name;
        const engine::Value* arg;
        std::string bannerAfter;
    };
    const Call calls[] = {
        {"ShowBanner", &top, "top"},
        {"HideBanner", nullptr, "none"},
        {"LoadBanner", nullptr, "none"},
        {"SetAdViewPosition", &top, "none"},
        {"RequestIntrestitial", nullptr, "none"},
        {"ShowInterstitial", nullptr, "none"},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.name);
        const engine::MethodInfo* method = fb->type()->FindMethod(c.name);
        ASSERT_NE(method, nullptr);
        std::string error;
        ASSERT_TRUE(method->invoke(fb, c.arg, nullptr, error)) << error;
        EXPECT_EQ(Banner(), c.bannerAfter);
    }
    Frames(1);
    EXPECT_TRUE(BannerLoaded(fb));
    EXPECT_TRUE(fb->isLoadedIntrestitial);
    for (const char* field : {"FB_BannerID", "FB_IntrestitialID", "isLoadedIntrestitial"})
        EXPECT_NE(fb->type()->FindField(field), nullptr) << field;
}

TEST_F(FacebookAdsTest, EventsArriveOnlyInTheFrameLoopBeforeTheFramesUpdates) {
    // Records, in each Update, whether the adapter had heard of its loads by then.
    struct Probe : engine::Component {
        FacebookAds* fb = nullptr;
        std::vector<bool> seen;
        void Update() override { seen.push_back(fb->isLoadedIntrestitial); }
    };
    FacebookAds* fb = Make();
    auto* probe = world->CreateGameObject("Probe")->AddComponent<Probe>();
    probe->fb = fb;
    Frames(1);  // Start sends the loads out: nothing can answer inside it
    EXPECT_EQ(probe->seen, std::vector<bool>{false});
    EXPECT_FALSE(fb->isLoadedIntrestitial);
    EXPECT_FALSE(BannerLoaded(fb));
    EXPECT_TRUE(NewLines().empty());
    Frames(1);  // the event pass opens the frame: its Update already sees the answer
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(NewLines(), Strings{"Interstitial ad loaded."});

    fb->ShowInterstitial();
    fb->ShowBanner(SocialAdPosition::Top);
    EXPECT_TRUE(NewLines().empty()) << "no event inside the call that caused it";
    std::string error;
    ASSERT_TRUE(social->EndShown(AdOutcome::Skip, "", error)) << error;
    EXPECT_TRUE(NewLines().empty()) << "no event without a frame";
    Frames(1);
    EXPECT_EQ(NewLines(), (Strings{"Interstitial ad logged impression.", "Interstitial ad did close."}));
}

// A social SDK the test drives by hand: it keeps every ad the adapter makes and raises any callback.
class ScriptedSocialSdk final : public engine::SocialAdsSdk {
  public:
    struct View final : engine::SocialAdView {
        void Register(engine::GameObject*) override {}
        void LoadAd() override { ++loads; }
        bool Show(SocialAdPosition) override { return true; }
        bool Show(double) override { return true; }
        bool IsValid() const override { return !disposed; }
        void Dispose() override { disposed = true; }
        int loads = 0;
        bool disposed = false;
    };
    struct Interstitial final : engine::SocialInterstitialAd {
        void Register(engine::GameObject* owner) override { registered = owner; }
        void LoadAd() override { ++loads; }
        bool Show() override { return true; }
        bool IsValid() const override { return !disposed; }
        void Dispose() override { disposed = true; }
        engine::GameObject* registered = nullptr;
        int loads = 0;
        bool disposed = false;
    };

    bool IsInitialized() const override { return initialized; }
    void Initialize() override { initialized = true; }
    std::shared_ptr<engine::SocialAdView> CreateAdView(const std::string& placementId,
                                                       engine::SocialAdSize) override {
        placements.push_back(placementId);
        views.push_back(std::make_shared<View>());
        return views.back();
    }
    std::shared_ptr<engine::SocialInterstitialAd> CreateInterstitial(
        const std::string& placementId) override {
        placements.push_back(placementId);
        interstitials.push_back(std::make_shared<Interstitial>());
        return interstitials.back();
    }

    bool initialized = false;
    Strings placements;
    std::vector<std::shared_ptr<View>> views;
    std::vector<std::shared_ptr<Interstitial>> interstitials;
};

TEST_F(FacebookAdsTest, EveryEventWritesItsExactLines) {
    auto owned = std::make_unique<ScriptedSocialSdk>();
    ScriptedSocialSdk* sdk = owned.get();
    ads->SetSocialSdk(std::move(owned));
    FacebookAds* fb = Make();
    fb->FB_BannerID = "B-1";
    fb->FB_IntrestitialID = "I-1";
    Frames(1);
    ASSERT_TRUE(sdk->initialized);
    EXPECT_EQ(sdk->placements, (Strings{"B-1", "I-1"}));
    ASSERT_EQ(sdk->views.size(), 1u);
    ASSERT_EQ(sdk->interstitials.size(), 1u);
    EXPECT_EQ(sdk->views[0]->loads, 1);
    EXPECT_EQ(sdk->interstitials[0]->loads, 1);
    EXPECT_EQ(sdk->interstitials[0]->registered, fb->gameObject());
    const std::shared_ptr<ScriptedSocialSdk::Interstitial> ad = sdk->interstitials[0];

    struct Case {
        const char* event;
        std::function<void()> raise;
        Strings lines;
    };
    const Case cases[] = {
        {"banner did load", [&] { sdk->views[0]->onDidLoad(); }, {}},
        {"banner did fail", [&] { sdk->views[0]->onDidFail("Network error"); }, {}},
        {"banner impression", [&] { sdk->views[0]->onWillLogImpression(); }, {}},
        {"banner click", [&] { sdk->views[0]->onDidClick(); }, {}},
        {"did load", [&] { ad->onDidLoad(); }, {"Interstitial ad loaded."}},
        {"did fail",
         [&] { ad->onDidFail("Network error"); },
         {"Interstitial ad failed to load with error: Network error"}},
        {"impression", [&] { ad->onWillLogImpression(); }, {"Interstitial ad logged impression."}},
        {"click", [&] { ad->onDidClick(); }, {"Interstitial ad clicked."}},
        {"activity destroyed, not closed",
         [&] { ad->onActivityDestroyed(); },
         {"Interstitial activity destroyed without being closed first.", "Game should resume."}},
        {"did close", [&] { ad->onDidClose(); }, {"Interstitial ad did close."}},
        {"activity destroyed after the close", [&] { ad->onActivityDestroyed(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        c.raise();
        EXPECT_EQ(NewLines(), c.lines);
    }
    EXPECT_TRUE(BannerLoaded(fb) == false) << "the banner's last word was a failure";
    EXPECT_TRUE(ad->disposed) << "closed: disposed";
    ASSERT_EQ(sdk->interstitials.size(), 2u) << "and the next one requested";
    EXPECT_EQ(sdk->interstitials[1]->loads, 1);
    EXPECT_EQ(sdk->placements.back(), "I-1");
}

TEST_F(FacebookAdsTest, EmptyPlacementsLoadNothingOnStart) {
    auto owned = std::make_unique<ScriptedSocialSdk>();
    ScriptedSocialSdk* sdk = owned.get();
    ads->SetSocialSdk(std::move(owned));
    FacebookAds* fb = Make();
    fb->FB_BannerID = "";
    fb->FB_IntrestitialID = "";
    Frames(2);
    EXPECT_TRUE(sdk->initialized);
    EXPECT_TRUE(sdk->views.empty());
    EXPECT_TRUE(sdk->interstitials.empty());
}

}  // namespace
