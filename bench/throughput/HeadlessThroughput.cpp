// herocity_throughput: how fast a scene runs headless. Loads a scene (the demo yard by default, or a
// build-list scene), runs it for a number of simulated seconds at a fixed step and prints simulated
// seconds per wall second and frames per wall second. With --prelude, console lines (the scenario
// language) run first, untimed, on a throwaway store: they choose a level, load the scene and start play,
// so that what is timed is a mission in progress.
//
//   herocity_throughput [--scene N] [--file PATH] [--prelude FILE] [--action rescue|street] [--seconds S]
//                       [--dt D] [--seed N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/demo/DemoTypes.h"
#include "bench/common/ScratchStore.h"
#include "engine/console/Console.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "game/common/GameTypes.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr,
                 "herocity_throughput: %s\n"
                 "usage: herocity_throughput [--scene N] [--file PATH] [--prelude FILE] [--action rescue|street] "
                 "[--seconds S] [--dt D] [--seed N]\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int scene = -1;
    std::filesystem::path file;
    std::filesystem::path prelude;
    std::string action = "rescue";
    double seconds = 60.0;
    double dt = 1.0 / 60.0;
    unsigned long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (i + 1 >= argc) return Usage(("missing value after " + flag).c_str());
        std::string value = argv[++i];
        char* end = nullptr;
        if (flag == "--scene") {
            scene = static_cast<int>(std::strtol(value.c_str(), &end, 10));
        } else if (flag == "--file") {
            file = value;
            end = nullptr;
        } else if (flag == "--prelude") {
            prelude = value;
            end = nullptr;
        } else if (flag == "--action") {
            action = value;
            end = nullptr;
        } else if (flag == "--seconds") {
            seconds = std::strtod(value.c_str(), &end);
        } else if (flag == "--dt") {
            dt = std::strtod(value.c_str(), &end);
        } else if (flag == "--seed") {
            seed = std::strtoull(value.c_str(), &end, 10);
        } else {
            return Usage(("unknown option " + flag).c_str());
        }
        if (end && *end != '\0') return Usage(("bad value for " + flag + ": " + value).c_str());
    }
    if (seconds <= 0 || dt <= 0 || dt > 1) return Usage("--seconds must be > 0 and --dt in (0, 1]");

    engine::Log::SetEcho(false);
    engine::Random::Seed(seed);
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    RegisterDemoTypes();
    engine::World world;
    world.AddSystem(std::make_unique<engine::TouchControls>());  // the game's input layer, as in the game
    std::filesystem::path root = engine::Paths::DataRoot();
    engine::SceneLoader::Install(world, root);
    std::vector<std::filesystem::path> scenes;
    std::string error;
    if (!engine::SceneLoader::ReadBuildList(root, action, scenes, error)) return Usage(error.c_str());
    world.SetBuildList(scenes);
    // Saved keys the prelude writes go to a store of its own, never the player's.
    ScratchStore store;
    if (!store.Open("herocity_throughput", error)) return Usage(error.c_str());

    if (scene >= 0 || !file.empty() || prelude.empty()) {
        bool loaded = scene >= 0 ? world.LoadScene(scene, &error)
                                 : world.LoadSceneFile(file.empty() ? root / "scenes" / "demo.json" : file, -1, &error);
        if (!loaded) {
            std::fprintf(stderr, "herocity_throughput: %s\n", error.c_str());
            return 1;
        }
    }
    if (!prelude.empty()) {
        std::ifstream in(prelude);
        if (!in) return Usage(("cannot read the prelude " + prelude.string()).c_str());
        std::ostringstream transcript;
        engine::Console::Options options;
        options.source = prelude.string();
        options.frameStep = static_cast<float>(dt);
        options.testStore = true;
        engine::Console console(world, store.store(), transcript, options);
        if (console.Run(in) != 0) {
            std::fprintf(stderr, "herocity_throughput: the prelude failed:\n%s", transcript.str().c_str());
            return 1;
        }
    }

    const auto start = std::chrono::steady_clock::now();
    long long frames = 0;
    const double end = engine::Time::unscaledTime + seconds - 1e-9;
    while (engine::Time::unscaledTime < end) {
        world.Frame(static_cast<float>(dt));
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %.1f simulated s in %lld frames, %.3f wall s: %.0f simulated s per wall s, %.0f frames per wall s, "
                "%zu objects\n",
                world.activeScene().name().c_str(), seconds, frames, wall, seconds / wall,
                static_cast<double>(frames) / wall, world.ObjectCount());
    return 0;
}
