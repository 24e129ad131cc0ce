#include "app/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/OnScreenControls.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/WindowInput.h"

namespace {

using Clock = std::chrono::steady_clock;

// The longest frame step the game is given: after a stall (a drag of the window, a breakpoint) the
// world advances by this much rather than jumping.
constexpr float kMaxFrameStep = 0.1f;

void Bench(engine::World& world, engine::Window& window, int frames, float step, std::ostream& out) {
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames && !window.closeRequested(); ++i) {
        const auto start = Clock::now();
        world.Frame(step);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (ms.empty()) return;
    double sum = 0;
    for (double m : ms) sum += m;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t at =
        std::min(sorted.size() - 1,
                 static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size()))) - 1);
    const double mean = sum / static_cast<double>(ms.size());
    out << std::fixed << std::setprecision(2) << "bench: " << ms.size() << " frames at " << window.width()
        << "x" << window.height() << ": mean " << mean << " ms, p99 " << sorted[at] << " ms ("
        << std::setprecision(1) << 1000.0 / mean << " frames/s)" << std::endl;
}

void Play(engine::World& world, engine::Window& window) {
    auto last = Clock::now();
    while (!engine::Application::quitRequested() && !window.closeRequested()) {
        const auto now = Clock::now();
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), kMaxFrameStep);
        last = now;
        world.Frame(dt);
        // With vsync the swap paces the loop; a target frame rate the game sets paces it as well.
        if (engine::Application::targetFrameRate > 0) {
            const auto due = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                       1.0 / engine::Application::targetFrameRate));
            std::this_thread::sleep_until(due);
        }
    }
}

}  // namespace

std::unique_ptr<engine::Window> WindowedRun::Open(const AppOptions& options, std::string& error) {
    engine::Window::Options wo;
    if (options.width > 0) {
        wo.width = options.width;
        wo.height = options.height;
    }
    wo.fullscreen = options.fullscreen;
    // Scenarios and benchmarks run as fast as they can; play waits for the display.
    wo.vsync = options.script.empty() && options.benchFrames == 0;
    return engine::Window::Open(wo, error);
}

int WindowedRun::Run(engine::World& world, engine::Window& window, const AppOptions& options,
                     const std::function<int()>& runScript, std::ostream& out) {
    auto pump = std::make_unique<engine::SdlInput>();
    // The left button is a finger on the on-screen controls (the trackpad turns the view); dragging with
    // the right button turns it too.
    pump->settings.lookButton = 1;
    engine::WindowInput::Connect(window, *pump);
    world.AddSystem(std::move(pump));
    world.AddSystem(std::make_unique<engine::OnScreenControls>());
    world.AddSystem(std::make_unique<engine::Renderer>(window));
    engine::ScreenCapture::SetGrabber(
        [&window](std::vector<std::uint8_t>& rgba, int& w, int& h) { return window.ReadPixels(rgba, w, h); });
    const bool playing = options.script.empty() && options.benchFrames == 0;
    engine::Application::SetLaunchUrls(playing);
    // Sound through the device only for a player: scenarios and benchmarks stay silent (and CI machines
    // have no sound card), unless a script run names an SDL driver, as the sound test does with the disk
    // driver that writes the mix to a file.
    const bool scriptWithDriver =
        !options.script.empty() && options.benchFrames == 0 && std::getenv("SDL_AUDIODRIVER");
    engine::AudioSystem::UseDevice(playing || scriptWithDriver);

    int code = 0;
    if (!options.script.empty()) {
        code = runScript();
    } else {
        std::string error;
        if (!world.LoadScene(0, &error)) {
            out << "herocity: " << error << std::endl;
            code = 1;
        }
    }
    if (code == 0 && options.benchFrames > 0)
        Bench(world, window, options.benchFrames, options.frameStep, out);
    else if (code == 0 && playing)
        Play(world, window);
    engine::ScreenCapture::SetGrabber(nullptr);
    engine::Application::SetLaunchUrls(false);
    engine::AudioSystem::UseDevice(false);
    return code;
}
