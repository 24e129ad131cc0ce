// Drags, fingers and world UI through the window's own event path: synthetic SDL mouse and touch
// events go into SDL's queue, the input pump drains them at the frame's start and hands them to the
// window input. Needs a display (run under xvfb-run by CTest).
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/SdlInput.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/OnScreenControls.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/WindowInput.h"
#include "engine/ui/Slider.h"

namespace {

// Takes drag.json's onValueChanged calls (it names this type MenuScript).
class ValueProbe : public engine::Component {
  public:
    std::vector<float> values;
    void SetVolume(float v) { values.push_back(v); }
    static void Reflect(engine::TypeBuilder<ValueProbe>& t) { t.method<&ValueProbe::SetVolume>("SetVolume"); }
};

class WindowUiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::RegisterEngineTypes();
        engine::TypeRegistry::Register<ValueProbe>("MenuScript");
        std::string error;
        engine::Window::Options options;
        options.vsync = false;
        window = engine::Window::Open(options, error);
        ASSERT_TRUE(window) << error;
        world = std::make_unique<engine::World>();
        auto pump = std::make_unique<engine::SdlInput>();
        engine::WindowInput::Connect(*window, *pump);
        world->AddSystem(std::move(pump));
        world->AddSystem(std::make_unique<engine::Renderer>(*window));
        engine::SceneLoader::Install(*world, HEROCITY_WINDOW_DATA);
        const std::filesystem::path root = HEROCITY_WINDOW_DATA;
        world->SetBuildList({root / "scenes" / "panel.json", root / "scenes" / "panel.json"});
    }
    void TearDown() override {
        world.reset();  // the renderer goes before its window
        window.reset();
    }
    void LoadFile(const char* file) {
        std::string error;
        ASSERT_TRUE(world->LoadSceneFile(file, -1, &error)) << error;
        Step();
    }
    void Step() { world->Frame(1.0f / 60.0f); }
    Uint32 WindowId() const { return SDL_GetWindowID(static_cast<SDL_Window*>(window->nativeHandle())); }

    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = WindowId();
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = WindowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // A finger at screen pixel (x, y) of the 1280x720 window, as SDL reports it: in fractions.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x / 1280.0f;
        e.tfinger.y = y / 720.0f;
        e.tfinger.pressure = 1.0f;
        e.tfinger.windowID = WindowId();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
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
};

// drag.json at 1280x720: Volume 0..10 at 2, its track x 440..840, y 140..180.
TEST_F(WindowUiTest, ASliderDraggedWithTheMouseTakesTheValueAndDrawsIt) {
    LoadFile("scenes/drag.json");
    auto* volume = world->FindByPath("Canvas/Volume")->GetComponent<engine::Slider>();
    auto* probe = world->FindByPath("Receiver")->GetComponent<ValueProbe>();
    ASSERT_TRUE(volume && probe);
    // Orange fill up to x 520: grey track beyond.
    EXPECT_GT(Pixel(700, 160)[0], 0);
    EXPECT_LT(Pixel(700, 160)[0], 80) << "the empty track";
    Mouse(SDL_MOUSEBUTTONDOWN, 525, 160);  // on the handle
    Step();
    Mouse(SDL_MOUSEMOTION, 625, 165);
    Step();
    EXPECT_NEAR(volume->GetValue(), 4.5f, 1e-3f);
    Mouse(SDL_MOUSEMOTION, 745, 165);
    Mouse(SDL_MOUSEBUTTONUP, 745, 165);
    Step();
    EXPECT_NEAR(volume->GetValue(), 7.5f, 1e-3f);
    ASSERT_EQ(probe->values.size(), 2u);
    EXPECT_NEAR(probe->values.back(), 7.5f, 1e-3f);
    const auto filled = Pixel(700, 160);
    EXPECT_GT(filled[0], 200) << "the fill reaches past x 700 now";
    EXPECT_GT(filled[1], 100);
    EXPECT_LT(filled[2], 60);
    // Moves after the release leave it.
    Mouse(SDL_MOUSEMOTION, 460, 165);
    Step();
    EXPECT_NEAR(volume->GetValue(), 7.5f, 1e-3f);
}

// In an action scene: the stick's centre (170, 550), radius 110, the trackpad 640..1280 x 108..432;
// panel.json's panel covers x 0..200 (a press there is the UI's), so the stick is caught right of it.
TEST_F(WindowUiTest, TwoFingersMoveTheStickAndTheCameraAtOnce) {
    world->AddSystem(std::make_unique<engine::TouchControls>());
    world->AddSystem(std::make_unique<engine::OnScreenControls>());
    std::string error;
    ASSERT_TRUE(world->LoadScene(1, &error)) << error;
    Step();
    auto* controls = world->GetSystem<engine::OnScreenControls>();
    const auto knobBefore = Pixel(300, 550);  // outside the ring
    Finger(SDL_FINGERDOWN, 11, 250, 550);
    Finger(SDL_FINGERDOWN, 12, 900, 200);
    Step();
    EXPECT_EQ(controls->touches(), 2u);
    Finger(SDL_FINGERMOTION, 11, 280, 550);
    Finger(SDL_FINGERMOTION, 12, 940, 200);
    Step();
    EXPECT_NEAR(engine::TouchControls::GetAxis("Horizontal"), 1.0f, 1e-3f);
    EXPECT_NEAR(engine::TouchControls::GetAxis("Mouse X"), 4.0f, 1e-2f);
    const auto knobAfter = Pixel(300, 550);
    EXPECT_GT(knobAfter[0] + knobAfter[1] + knobAfter[2], knobBefore[0] + knobBefore[1] + knobBefore[2] + 60)
        << "the knob is drawn at the right of the ring now";
    Finger(SDL_FINGERUP, 12, 940, 200);
    Step();
    EXPECT_NEAR(engine::TouchControls::GetAxis("Horizontal"), 1.0f, 1e-3f) << "the stick finger still holds";
    EXPECT_NEAR(engine::TouchControls::GetAxis("Mouse X"), 0.0f, 1e-3f);
    Finger(SDL_FINGERUP, 11, 280, 550);
    Step();
    EXPECT_NEAR(engine::TouchControls::GetAxis("Horizontal"), 0.0f, 1e-3f);
    EXPECT_EQ(controls->touches(), 0u);
}

// The action buttons carry drawn icons, not letters: the heavy blow's burst has a dark hole where a
// letter's strokes would cross, the climb arrow is bright along its shaft and dark beside it. On a
// desktop each button has its key in a yellow tag on its top edge; once a finger touches the screen
// the tags go.
TEST_F(WindowUiTest, ActionButtonsDrawIconsAndTheirKeysOnlyOnADesktop) {
    world->AddSystem(std::make_unique<engine::TouchControls>());
    world->AddSystem(std::make_unique<engine::OnScreenControls>());
    std::string error;
    ASSERT_TRUE(world->LoadScene(1, &error)) << error;
    Step();
    auto* controls = world->GetSystem<engine::OnScreenControls>();
    auto spot = [&](engine::KeyCode key) {
        for (const auto& b : controls->buttons())
            if (b.key == key) return b;
        ADD_FAILURE() << "no button for " << engine::KeyCodeName(key);
        return controls->buttons()[0];
    };
    auto bright = [](std::array<int, 3> c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    auto dark = [](std::array<int, 3> c) { return c[0] < 110 && c[1] < 110 && c[2] < 110; };
    auto yellow = [](std::array<int, 3> c) { return c[0] > 200 && c[1] > 170 && c[2] < 140; };
    auto at = [&](const engine::OnScreenControls::ButtonSpot& b, float ux, float uy) {
        const float u = b.area.radius * 0.66f;  // the icons' unit (engine/render/gl/ActionIcons.h)
        return Pixel(static_cast<int>(b.area.centre.x + ux * u), static_cast<int>(b.area.centre.y + uy * u));
    };
    const auto blow = spot(engine::KeyCode::K), climb = spot(engine::KeyCode::Space);
    EXPECT_TRUE(dark(at(blow, 0.0f, 0.0f))) << "the burst's hole";
    EXPECT_TRUE(bright(at(blow, 0.0f, -0.65f))) << "the burst's top spike";
    EXPECT_TRUE(bright(at(climb, 0.0f, -0.3f))) << "the arrow's head";
    EXPECT_TRUE(bright(at(climb, 0.0f, 0.45f))) << "the arrow's shaft";
    EXPECT_TRUE(dark(at(climb, 0.5f, 0.45f))) << "beside the shaft";

    // Along the button's top edge, across the tag (its letters are dark: some pixels of it are not yellow).
    auto tagged = [&](const engine::OnScreenControls::ButtonSpot& b) {
        const int y = static_cast<int>(b.area.centre.y - b.area.radius);
        for (int dx = -14; dx <= 14; dx += 2)
            if (yellow(Pixel(static_cast<int>(b.area.centre.x) + dx, y))) return true;
        return false;
    };
    for (const auto& b : controls->buttons()) EXPECT_TRUE(tagged(b)) << b.label << ": its key's tag";
    Finger(SDL_FINGERDOWN, 21, 640, 700);  // on nothing
    Finger(SDL_FINGERUP, 21, 640, 700);
    Step();
    Step();
    for (const auto& b : controls->buttons())
        EXPECT_FALSE(tagged(b)) << b.label << ": no tag on a touch screen";
}

// worldbars.json: the near fighter's half-full red bar centred at (640, 344), 93.5 x 18.7 pixels; the
// far one's green bar a quarter of that size round (764.7, 356); the fighter behind the camera has a
// yellow bar that must not show.
TEST_F(WindowUiTest, HealthBarsAreDrawnOverTheFightersHeads) {
    LoadFile("scenes/worldbars.json");
    const auto red = Pixel(620, 344);
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 40);
    const auto back = Pixel(664, 344);
    EXPECT_LT(back[0], 50) << "the empty half shows the dark back";
    EXPECT_LT(back[2], 50);
    const auto green = Pixel(760, 356);
    EXPECT_GT(green[1], 200);
    EXPECT_LT(green[0], 40);
    const auto sky = Pixel(640, 420);
    EXPECT_NEAR(sky[2], 204, 3) << "below the bar: the sky";
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(window->ReadPixels(rgba, w, h));
    int yellow = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] > 200 && rgba[i + 1] > 200 && rgba[i + 2] < 60) ++yellow;
    EXPECT_EQ(yellow, 0) << "neither the bar behind the camera nor the loose rect is drawn";
}

// images.json: the 32x32 Frame sprite (an 8-pixel red frame, white inside) in four 400x200 rects over
// a black screen: Simple at (0, 0), Sliced at (440, 0), Tiled at (0, 240), Kept (preserveAspect) at
// (440, 240), top-left corners.
TEST_F(WindowUiTest, SlicedTiledAndAspectKeptImagesDrawTheirSprite) {
    LoadFile("scenes/images.json");
    using Rgb = std::array<int, 3>;
    const Rgb red{255, 0, 0}, white{255, 255, 255}, black{0, 0, 0};
    struct Case {
        const char* what;
        int x, y;
        Rgb colour;
    };
    const Case cases[] = {
        {"simple: the frame stretched to 100 pixels", 60, 100, red},
        {"simple: the middle", 200, 100, white},
        {"sliced: the frame stays 8 pixels", 443, 100, red},
        {"sliced: inside it at once", 460, 100, white},
        {"sliced: the top edge", 640, 3, red},
        {"sliced: the right edge", 836, 100, red},
        {"tiled: the middle of the lower-left tile", 16, 424, white},
        {"tiled: the next tile's frame", 36, 424, red},
        {"tiled: a middle tile's middle", 176, 360, white},
        {"kept: beside the square, nothing", 470, 340, black},
        {"kept: the square's frame, 50 pixels wide", 560, 340, red},
        {"kept: its middle", 640, 340, white},
    };
    for (const Case& c : cases) {
        const Rgb got = Pixel(c.x, c.y);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[static_cast<std::size_t>(k)], c.colour[static_cast<std::size_t>(k)], 24)
                << c.what << " at (" << c.x << ", " << c.y << "): got " << got[0] << ", " << got[1] << ", "
                << got[2];
    }
}

}  // namespace
