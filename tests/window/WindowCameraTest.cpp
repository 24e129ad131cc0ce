// The camera rigs in the real scenes, in a real window: a right-button drag anywhere, and a left-button
// drag that starts on the showroom's backdrop, through the window's own event path turn the showroom
// camera round the hero on display (a left press on a button does not); two fingers spreading zoom in;
// and the coin penalty shows its label in the rescue HUD. Both frames of each pair are written to
// $HEROCITY_SHOT_DIR/camera/ to look at. Needs a display (run under xvfb-run by CTest).
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineTypes.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/SdlInput.h"
#include "engine/input/TouchControls.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/WindowInput.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "game/camera/CameraMove.h"
#include "game/camera/CameraShake.h"
#include "game/common/GameTypes.h"
#include "game/frontend/UI_Script.h"
#include "game/rescue/GameManager.h"

namespace {

namespace fs = std::filesystem;

struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::array<int, 3> At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// A screen box, top-left origin, in pixels.
struct Box {
    int x0, y0, x1, y1;
};

class WindowCameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        scratch = fs::temp_directory_path() / ("herocity-window-camera-" + std::to_string(getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        std::string error;
        store = engine::Store::Open(scratch / "progress.db", &error);
        ASSERT_TRUE(store) << error;
        engine::Prefs::Use(store.get());
        engine::NavMeshSystem::SetCacheDirectory(scratch / "navcache");
        engine::RegisterEngineTypes();
        RegisterGameTypes();

        engine::Window::Options options;
        options.width = 1280;
        options.height = 720;
        options.vsync = false;
        window = engine::Window::Open(options, error);
        ASSERT_TRUE(window) << error;
        world = std::make_unique<engine::World>();
        world->AddSystem(std::make_unique<engine::TouchControls>());
        auto pump = std::make_unique<engine::SdlInput>();
        pump->settings.lookButton = 1;  // as in play: the mouse looks while the right button is held
        engine::WindowInput::Connect(*window, *pump);
        world->AddSystem(std::move(pump));
        world->AddSystem(std::make_unique<engine::Renderer>(*window));
        const fs::path dataRoot = engine::Paths::DataRoot();
        engine::SceneLoader::Install(*world, dataRoot);
        std::vector<fs::path> scenes;
        ASSERT_TRUE(engine::SceneLoader::ReadBuildList(dataRoot, "rescue", scenes, error)) << error;
        world->SetBuildList(std::move(scenes));
    }
    void TearDown() override {
        world.reset();  // the renderer goes before its window
        window.reset();
        engine::Prefs::Use(nullptr);
        store.reset();
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(1.0f / 60.0f);
    }
    // The menu on the showroom with hero 0 on display; its orbit camera (null when something failed).
    CameraMove* OpenShowroom() {
        engine::Prefs::SetInt("currentSelectedCar", 0);
        std::string error;
        EXPECT_TRUE(world->LoadScene(0, &error)) << error;
        Frames(5);
        auto* menu = engine::FindObjectOfType<UI_Script>();
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        menu->Main_Menu(0);
        Frames(10);
        return engine::FindObjectOfType<CameraMove>();
    }
    Frame Grab(const std::string& name) {
        Frame f;
        EXPECT_TRUE(window->ReadPixels(f.rgba, f.width, f.height));
        const char* dir = std::getenv("HEROCITY_SHOT_DIR");
        const fs::path out = fs::path(dir ? dir : "shots") / "camera" / name;
        fs::create_directories(out.parent_path());
        fs::remove(out);
        engine::ScreenCapture::WritePng(out, f.rgba, f.width, f.height);
        return f;
    }
    void Push(const SDL_Event& e) {
        SDL_Event copy = e;
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
    }
    Uint32 WindowId() const { return SDL_GetWindowID(static_cast<SDL_Window*>(window->nativeHandle())); }
    void MouseButton(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = WindowId();
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void RightButton(bool down, int x, int y) { MouseButton(SDL_BUTTON_RIGHT, down, x, y); }
    void LeftButton(bool down, int x, int y) { MouseButton(SDL_BUTTON_LEFT, down, x, y); }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void Motion(int x, int y, int dx, Uint32 buttons = SDL_BUTTON_RMASK) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = WindowId();
        e.motion.state = buttons;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        Push(e);
    }
    // Pixels in `box` whose colour moved by more than 40 (sum over the channels) from a to b.
    static double ChangedShare(const Frame& a, const Frame& b, Box box) {
        int changed = 0, total = 0;
        for (int y = box.y0; y < box.y1; y += 2)
            for (int x = box.x0; x < box.x1; x += 2) {
                const auto p = a.At(x, y), q = b.At(x, y);
                changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 40;
                ++total;
            }
        return static_cast<double>(changed) / total;
    }
    // Pixels in `box` of the penalty label's red (strong red, little green and blue).
    static int Reddish(const Frame& f, Box box) {
        int n = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const auto c = f.At(x, y);
                n += c[0] > 200 && c[1] < 110 && c[2] < 110;
            }
        return n;
    }

    fs::path scratch;
    std::unique_ptr<engine::Store> store;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::World> world;
};

TEST_F(WindowCameraTest, ARightDragTurnsTheShowroomCameraRoundTheHero) {
    CameraMove* orbit = OpenShowroom();
    ASSERT_NE(orbit, nullptr);
    const Frame before = Grab("showroom_before_drag.png");

    RightButton(true, 900, 360);
    Frames(1);
    for (int i = 0; i < 12; ++i) {
        Motion(900 + 10 * (i + 1), 360, 10);
        Frames(1);
    }
    RightButton(false, 1020, 360);
    Frames(5);
    const Frame after = Grab("showroom_after_drag.png");

    // 120 px of drag: 12 units of "Mouse X", 5 degrees each, a sixth of the way round.
    EXPECT_NEAR(orbit->transform()->eulerAngles().y, 60.0f, 1.0f);
    // The hero stands in the middle of the screen: seen from the side now, he covers other pixels.
    const double heroChanged = ChangedShare(before, after, {560, 180, 720, 600});
    EXPECT_GT(heroChanged, 0.05) << "where the hero stands";
}

TEST_F(WindowCameraTest, ALeftDragOnTheBackdropTurnsTheShowroomHeroButNotOneFromAButton) {
    CameraMove* orbit = OpenShowroom();
    ASSERT_NE(orbit, nullptr);
    // A drag from (x, y) 10 px a frame for 12 frames with the left button held.
    auto drag = [&](int x, int y) {
        LeftButton(true, x, y);
        Frames(1);
        for (int i = 0; i < 12; ++i) {
            Motion(x + 10 * (i + 1), y, 10, SDL_BUTTON_LMASK);
            Frames(1);
        }
        LeftButton(false, x + 120, y);
        Frames(5);
    };
    // From the "<" arrow (canvas (-220, -60) from the centre, one canvas unit a pixel at 1280x720): the
    // arrow's press, not the view's.
    const Frame start = Grab("showroom_before_left_drag.png");
    drag(640 - 220, 360 + 60);
    EXPECT_NEAR(orbit->transform()->eulerAngles().y, 0.0f, 0.5f) << "a drag from a button turns nothing";

    drag(600, 360);  // from the hero himself
    const Frame after = Grab("showroom_after_left_drag.png");
    EXPECT_NEAR(orbit->transform()->eulerAngles().y, 60.0f, 1.0f);
    EXPECT_GT(ChangedShare(start, after, {560, 180, 720, 600}), 0.05) << "where the hero stands";

    // Two fingers, one held still and the other sliding up away from it: the camera closes in on the
    // hero to the nearest 5 m, however far the fingers spread.
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.9f);
    Finger(SDL_FINGERDOWN, 2, 0.5f, 0.8f);
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        Finger(SDL_FINGERMOTION, 2, 0.5f, 0.8f - 0.1f * static_cast<float>(i));
        Frames(1);
    }
    Finger(SDL_FINGERUP, 2, 0.5f, 0.2f);
    Finger(SDL_FINGERUP, 1, 0.5f, 0.9f);
    Frames(40);
    EXPECT_FLOAT_EQ(orbit->orbitSettings.distance, 5.0f);
    EXPECT_NEAR(orbit->transform()->eulerAngles().y, 60.0f, 1.0f) << "the still finger turned nothing";
    Grab("showroom_after_pinch.png");
}

TEST_F(WindowCameraTest, ThePenaltyLabelShowsUnderTheClockInTheRescueHud) {
    engine::Prefs::SetInt("Level", 1);
    engine::Prefs::SetInt("currentSelectedCar", 0);
    engine::Prefs::SetInt("Cash", 400);
    std::string error;
    ASSERT_TRUE(world->LoadScene(1, &error)) << error;
    Frames(10);
    ASSERT_TRUE(GameManager::instance);
    GameManager::instance->IntroductionPanel(1);
    Frames(20);
    const Frame before = Grab("rescue_hud_before_penalty.png");
    auto* penalty = engine::FindObjectOfType<CameraShake>();
    ASSERT_NE(penalty, nullptr);
    penalty->DoShake();
    Frames(6);
    const Frame after = Grab("rescue_hud_penalty.png");
    EXPECT_EQ(engine::Prefs::GetInt("Cash"), 200);
    const Box label{480, 100, 800, 190};  // under the clock, top centre
    EXPECT_GT(Reddish(after, label), Reddish(before, label) + 200) << "the red \"-200 COINS\" is drawn";
}

}  // namespace
