/*
 * Runs the program from the command line to its exit code. RunApp first sets up what must outlive
 * the game world (data directory, log, random seed, saved progress and perhaps a window), then
 * builds the world in an inner block and hands it to a windowed run, the headless demo or the
 * console, and at the end detaches Prefs and closes the log. Exit code 2 stands for a bad command
 * line, including an ad policy that cannot be applied, and 1 for a failed setup step; otherwise
 * the code comes from the chosen run. RunConsole serves both a script in a window and a headless
 * session.
 */
#include "app/AppMain.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "app/AppOptions.h"
#include "app/HeadlessDemo.h"
#include "app/WindowedRun.h"
#include "app/demo/DemoTypes.h"
#include "engine/console/Console.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/TouchControls.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/sdk/AdNetworks.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "game/common/GameTypes.h"
#include "game/frontend/ActionSceneChoice.h"

namespace {

// True when either variable holds a non-empty value, so DISPLAY="" counts as no display. Only the
// environment is looked at, which means opening a window can still fail afterwards.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// With a script the commands come from that file, and a file that cannot be opened gives 1;
// without one they come from standard input. Otherwise the result is whatever the console's Run
// returns.
int RunConsole(engine::World& world, engine::Store& store, const AppOptions& options, bool testStore) {
    engine::Console::Options co;
    co.frameStep = options.frameStep;
    co.testStore = testStore;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) {
            std::cerr << "herocity: cannot read the script " << options.script.string() << ": "
                      << std::strerror(errno) << std::endl;
            return 1;
        }
        co.source = options.script.string();
        engine::Console console(world, &store, std::cout, co);
        return console.Run(in);
    }
    // Commands typed or piped in: one reply per command, and mistakes do not end the session.
    co.interactive = true;
    engine::Console console(world, &store, std::cout, co);
    if (isatty(STDIN_FILENO))
        std::cout << "herocity console: type help for the commands, quit to leave" << std::endl;
    // Scene 0 is loaded before the first command is read, so a session starts in the game; a
    // script gets no such load.
    console.RunLine("load 0", 0);
    return console.Run(std::cin);
}

}  // namespace

int RunApp(int argc, const char* const* argv) {
    // Under a file-size limit (ulimit -f) a write past it would end the process by SIGXFSZ without a
    // word; ignored, the write fails with EFBIG and the store and the log say so.
    std::signal(SIGXFSZ, SIG_IGN);
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(argc, argv, options, error)) {
        std::cerr << "herocity: " << error << "\n(herocity --help lists the options)" << std::endl;
        return 2;
    }
    if (options.help) {
        std::cout << AppOptions::Usage();
        return 0;
    }

    // `prefs clear` is allowed only on a store the caller chose, never on the player's own progress.
    bool testStore = !options.dataDir.empty();
    std::filesystem::path dataDir = testStore ? options.dataDir : engine::Paths::DefaultDataDir();
    // The log, the database, the screenshots and the navcache directory all go under this
    // directory, so it has to exist before they are set up.
    if (!engine::Paths::EnsureDir(dataDir, &error)) {
        std::cerr << "herocity: " << error << std::endl;
        return 1;
    }
    engine::Log::Open(dataDir / "herocity.log", HEROCITY_VERSION, dataDir, options.seed);
    engine::Random::Seed(options.seed);
    std::unique_ptr<engine::Store> store = engine::Store::Open(dataDir / "progress.db", &error);
    if (!store) {
        std::cerr << "herocity: cannot open saved progress: " << error << std::endl;
        return 1;
    }
    // Prefs gets a plain pointer while the unique_ptr keeps ownership, so it must be set back to
    // null before the store is destroyed on return.
    engine::Prefs::Use(store.get());
    engine::ScreenCapture::SetDirectory(dataDir);
    engine::NavMeshSystem::SetCacheDirectory(dataDir / "navcache");

    // The window outlives the world: the renderer inside the world draws into it until the world goes.
    std::unique_ptr<engine::Window> window;
    const bool wantWindow = !options.headless;
    if (wantWindow && HasDisplay()) {
        window = WindowedRun::Open(options, error);
        if (!window) std::cerr << "herocity: " << error << std::endl;
    }
    // The demo is no substitute for a script or a benchmark that wants a window, so the run ends
    // here with 1. Plain play carries on without a window and gets the headless demo further down.
    if (wantWindow && !window && (!options.script.empty() || options.benchFrames > 0)) {
        if (!HasDisplay())
            std::cerr
                << "herocity: no display found (DISPLAY and WAYLAND_DISPLAY are not set): a windowed "
                   "--script or --bench-frames needs one (add --headless to run a script without a window)"
                << std::endl;
        engine::Prefs::Use(nullptr);
        engine::Log::Close();
        return 1;
    }

    engine::RegisterEngineTypes();
    RegisterGameTypes();
    RegisterDemoTypes();
    int code = 1;
    {
        // The world lives only inside this block: it is gone before Prefs loses the store and the
        // log closes, so what components log while being destroyed is still recorded.
        engine::World world;
        world.AddSystem(std::make_unique<engine::TouchControls>());
        std::filesystem::path dataRoot = engine::Paths::DataRoot();
        engine::SceneLoader::Install(world, dataRoot);
        if (!engine::SceneLoader::UseBuildList(world, dataRoot, ActionSceneChoice::kRescue, error)) {
            std::cerr << "herocity: " << error << std::endl;
        } else if (!options.ApplyAdPolicies(world.EnsureSystem<engine::AdNetworks>(), error)) {
            std::cerr << "herocity: " << error << std::endl;
            code = 2;
        } else {
            // Scene 1 is the rescue missions or the street fights, chosen anew at each load of it.
            ActionSceneChoice::Install(options.action);
            if (window) {
                // WindowedRun calls the lambda only when a script was given; otherwise it loads
                // scene 0 itself.
                code = WindowedRun::Run(
                    world, *window, options, [&] { return RunConsole(world, *store, options, testStore); },
                    std::cout);
            } else if (!options.headless) {
                std::cout << (HasDisplay()
                                  ? "herocity: the window did not open"
                                  : "herocity: no display found (DISPLAY and WAYLAND_DISPLAY are not set)")
                          << "; running the headless demo instead" << std::endl;
                code = HeadlessDemo::Run(world, dataRoot, options.frameStep, std::cout);
            } else if (options.script.empty() && !isatty(STDIN_FILENO) &&
                       std::cin.peek() == std::char_traits<char>::eof()) {
                // No script and standard input already at its end, as with /dev/null. The terminal
                // test comes first because peek waits for input; it leaves the first character in
                // place for the console.
                code = HeadlessDemo::Run(world, dataRoot, options.frameStep, std::cout);
            } else {
                code = RunConsole(world, *store, options, testStore);
            }
        }
    }
    // The demo switches the echo off and does not restore it, so that happens here, after the
    // world has closed.
    engine::Log::SetEcho(true);
    engine::Prefs::Use(nullptr);
    engine::Log::Close();
    return code;
}
