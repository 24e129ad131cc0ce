// Clicks by screen position through the window's own event path: synthetic SDL mouse events go into
// SDL's queue, the input pump drains it at the frame's start and hands them to the window input, which
// finds the button under the pointer. Needs a display (run under xvfb-run by CTest).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/WindowInput.h"
#include "engine/sdk/AdNetworks.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiPointer.h"

namespace {

class ClickProbe : public engine::Component {
  public:
    int hits = 0;
    int last = -1;
    void Hit(int value) {
        ++hits;
        last = value;
    }
    static void Reflect(engine::TypeBuilder<ClickProbe>& t) {
        t.field<&ClickProbe::hits>("hits").field<&ClickProbe::last>("last").method<&ClickProbe::Hit>("Hit");
    }
};

class WindowClickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::RegisterEngineTypes();
        engine::TypeRegistry::Register<ClickProbe>("ClickProbe");
        std::string error;
        engine::Window::Options options;
        options.vsync = false;
        window = engine::Window::Open(options, error);
        ASSERT_TRUE(window) << error;
        world = std::make_unique<engine::World>();
        auto pump = std::make_unique<engine::SdlInput>();
        engine::WindowInput::Connect(*window, *pump);
        world->AddSystem(std::move(pump));
        auto renderer = std::make_unique<engine::Renderer>(*window);
        this->renderer = renderer.get();
        world->AddSystem(std::move(renderer));
        engine::SceneLoader::Install(*world, HEROCITY_WINDOW_DATA);
        ASSERT_TRUE(world->LoadSceneFile("scenes/click.json", -1, &error)) << error;
        world->Frame(1.0f / 60.0f);
        probe = world->FindByPath("Probe")->GetComponent<ClickProbe>();
        ASSERT_NE(probe, nullptr);
    }
    void TearDown() override {
        world.reset();  // the renderer goes before its window
        window.reset();
    }

    void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window->nativeHandle()));
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Click(int downX, int downY, int upX, int upY) {
        Push(SDL_MOUSEBUTTONDOWN, downX, downY);
        world->Frame(1.0f / 60.0f);
        Push(SDL_MOUSEBUTTONUP, upX, upY);
        world->Frame(1.0f / 60.0f);
    }
    // The drawn pixel at (x, y), top-left origin.
    std::array<int, 3> Pixel(int x, int y) {
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(window->ReadPixels(rgba, w, h));
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::World> world;
    engine::Renderer* renderer = nullptr;
    ClickProbe* probe = nullptr;
};

// The 1280x720 layout: Fire at the centre (540..740, 310..410), Hidden under Cover at the left
// (Cover 90..390, 260..460), Locked at the right (940..1140, 310..410).
TEST_F(WindowClickTest, APressAndReleaseOnAButtonFiresItsBindingAndNothingElseDoes) {
    ASSERT_EQ(window->width(), 1280);
    struct Case {
        const char* what;
        int downX, downY, upX, upY;
        int hits;
    };
    const Case cases[] = {
        {"on Fire, its label included", 640, 360, 650, 365, 1},
        {"on Fire's edge", 541, 311, 541, 311, 1},
        {"beside Fire", 520, 360, 520, 360, 0},
        {"on the panel that covers Hidden", 240, 360, 240, 360, 0},
        {"on Locked, which is not interactable", 1040, 360, 1040, 360, 0},
        {"pressed on Fire, let go outside it", 640, 360, 900, 600, 0},
        {"pressed outside, let go on Fire", 900, 600, 640, 360, 0},
    };
    for (const Case& c : cases) {
        const int before = probe->hits;
        probe->last = -1;
        Click(c.downX, c.downY, c.upX, c.upY);
        EXPECT_EQ(probe->hits - before, c.hits) << c.what;
        if (c.hits) {
            EXPECT_EQ(probe->last, 7) << c.what;
        }
    }
}

TEST_F(WindowClickTest, AHeldButtonIsDrawnDarkerUntilLetGo) {
    const auto normal = Pixel(560, 330);
    EXPECT_GT(normal[1], 180) << "Fire is drawn green";
    Push(SDL_MOUSEBUTTONDOWN, 640, 360);
    world->Frame(1.0f / 60.0f);
    auto* pointer = world->GetSystem<engine::UiPointer>();
    ASSERT_NE(pointer, nullptr);
    ASSERT_NE(pointer->pressed(), nullptr);
    EXPECT_EQ(pointer->pressed()->gameObject()->name(), "Fire");
    const auto held = Pixel(560, 330);
    EXPECT_LT(held[1], normal[1] - 20) << "held: darker";
    Push(SDL_MOUSEBUTTONUP, 640, 360);
    world->Frame(1.0f / 60.0f);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_EQ(Pixel(560, 330), normal);
}

TEST_F(WindowClickTest, F11TogglesFullScreenAndTheCloseButtonAsksToClose) {
    auto key = [&](SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window->nativeHandle()));
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = code;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        world->Frame(1.0f / 60.0f);
    };
    ASSERT_FALSE(window->fullscreen());
    key(SDLK_F11);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_TRUE(engine::Screen::fullScreen);
    key(SDLK_F11);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_FALSE(engine::Screen::fullScreen);

    EXPECT_FALSE(window->closeRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    world->Frame(1.0f / 60.0f);
    EXPECT_TRUE(window->closeRequested());
}

TEST_F(WindowClickTest, TheScreenFollowsTheWindowSize) {
    SDL_SetWindowSize(static_cast<SDL_Window*>(window->nativeHandle()), 960, 540);
    for (int i = 0; i < 5 && window->width() != 960; ++i) {
        SDL_Delay(20);
        world->Frame(1.0f / 60.0f);
    }
    ASSERT_EQ(window->width(), 960);
    world->Frame(1.0f / 60.0f);
    // Fire is at the centre of a 960x540 screen now, scaled by 0.75: 405..555 x 232.5..307.5.
    Click(480, 270, 480, 270);
    EXPECT_EQ(probe->hits, 1);
    Click(570, 270, 570, 270);  // inside Fire's old place, outside the scaled one
    EXPECT_EQ(probe->hits, 1);
}

// An ad on screen covers the fixture scene: its colour over the screen, its close button at the top
// right; presses on Fire beneath reach nothing; a click on the close button ends the ad the way the
// console's `ads skip` does, and the scene shows and takes clicks again.
TEST_F(WindowClickTest, AnInterstitialCoversTheSceneUntilItsCloseButtonIsClicked) {
    std::vector<std::string> events;
    auto ad = engine::AdNetworks::Search().CreateInterstitial("unit");
    ad->onAdClosed = [&] { events.push_back("closed"); };
    ad->LoadAd(engine::SearchAdRequest());
    world->Frame(1.0f / 60.0f);
    ASSERT_TRUE(ad->IsLoaded());
    const auto fire = Pixel(560, 330);
    ad->Show();
    world->Frame(1.0f / 60.0f);
    engine::SimulatedAdNetwork* search = engine::AdNetworks::Current().Simulated(engine::AdNetwork::Search);
    ASSERT_EQ(search->Showing(), "interstitial");
    for (auto [x, y] : {std::pair{560, 250}, {40, 700}, {640, 150}, {1100, 600}, {200, 330}}) {
        const auto c = Pixel(x, y);
        EXPECT_NEAR(c[0], 36, 3) << x << ", " << y;
        EXPECT_NEAR(c[1], 112, 3) << x << ", " << y;
        EXPECT_NEAR(c[2], 214, 3) << x << ", " << y;
    }
    const auto button = Pixel(1220, 32);  // inside the white disc, above its cross
    EXPECT_GT(button[0], 230);
    EXPECT_GT(button[2], 230);

    Click(640, 360, 640, 360);
    EXPECT_EQ(probe->hits, 0) << "Fire lies under the ad";
    EXPECT_EQ(search->Showing(), "interstitial");
    Click(1220, 60, 1220, 60);
    EXPECT_EQ(search->Showing(), "none");
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    world->Frame(1.0f / 60.0f);
    EXPECT_EQ(Pixel(560, 330), fire) << "the scene shows again";
    Click(640, 360, 640, 360);
    EXPECT_EQ(probe->hits, 1);
}

// The video network's skippable video: no close button for its first 5 s of real time, however slow the
// game's clock runs; then one, and its click finishes the video as skipped.
TEST_F(WindowClickTest, TheSkippableVideosCloseButtonComesAfterFiveSeconds) {
    std::vector<std::string> finishes;
    struct Listener : engine::VideoAdsListener {
        std::vector<std::string>* out;
        void OnVideoAdsReady(const std::string&) override {}
        void OnVideoAdsDidStart(const std::string&) override {}
        void OnVideoAdsDidError(const std::string&) override {}
        void OnVideoAdsDidFinish(const std::string& p, engine::VideoShowResult r) override {
            out->push_back(p + (r == engine::VideoShowResult::Skipped ? " skipped" : " not skipped"));
        }
    } listener;
    listener.out = &finishes;
    engine::VideoAdsSdk& video = engine::AdNetworks::Video();
    video.AddListener(&listener);
    video.Initialize("1234567", true);
    world->Frame(1.0f / 60.0f);
    ASSERT_TRUE(video.IsReady("video"));
    video.Show("video");
    engine::Time::timeScale = 0.0f;
    world->Frame(0.1f);
    const auto backdrop = Pixel(1220, 32);
    EXPECT_LT(backdrop[0], 40) << "dark, no button yet";
    Click(1220, 60, 1220, 60);
    EXPECT_TRUE(finishes.empty()) << "nothing to close yet";
    for (int i = 0; i < 55; ++i) world->Frame(0.1f);
    const auto button = Pixel(1220, 32);
    EXPECT_GT(button[0], 230) << "the close button is up";
    Click(1220, 60, 1220, 60);
    world->Frame(1.0f / 60.0f);
    EXPECT_EQ(finishes, std::vector<std::string>{"video skipped"});
    EXPECT_EQ(probe->hits, 0);
    engine::Time::timeScale = 1.0f;
    video.RemoveListener(&listener);
}

}  // namespace
