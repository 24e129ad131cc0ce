// herocity_load_soak: loads scenes over and over, headless, and prints the resident memory after every
// thousand loads, to show whether a load leaves anything behind. By default it alternates the menu
// (scene 0) and the action scene (scene 1), as a player going in and out of missions does; each load is
// followed by one frame, so the scene's wakes and starts run.
//
//   herocity_load_soak [--loads N] [--scene K] [--action rescue|street] [--every M]
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/demo/DemoTypes.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "game/common/GameTypes.h"

namespace {

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "herocity_load_soak: %s\n"
                 "usage: herocity_load_soak [--loads N] [--scene K] [--action rescue|street] [--every M]\n",
                 why.c_str());
    return 2;
}

// Resident set size in KB, from /proc/self/statm (pages).
long ResidentKb() {
    std::ifstream in("/proc/self/statm");
    long size = 0, resident = 0;
    in >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the allocator has handed out and not got back, in KB: exact where RSS moves in pages.
long HeapKb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    long loads = 20000;
    int scene = -1;  // -1: 0 and 1 in turn
    long every = 1000;
    std::string action = "rescue";
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (i + 1 >= argc) return Usage("missing value after " + flag);
        std::string value = argv[++i];
        char* end = nullptr;
        if (flag == "--loads") {
            loads = std::strtol(value.c_str(), &end, 10);
        } else if (flag == "--scene") {
            scene = static_cast<int>(std::strtol(value.c_str(), &end, 10));
        } else if (flag == "--every") {
            every = std::strtol(value.c_str(), &end, 10);
        } else if (flag == "--action") {
            action = value;
        } else {
            return Usage("unknown option " + flag);
        }
        if (end != nullptr && *end != '\0') return Usage("bad value for " + flag + ": " + value);
    }
    if (loads < 1 || every < 1) return Usage("--loads and --every must be at least 1");

    engine::Log::SetEcho(false);
    engine::Random::Seed(1);
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    RegisterDemoTypes();
    engine::World world;
    world.AddSystem(std::make_unique<engine::TouchControls>());
    std::filesystem::path root = engine::Paths::DataRoot();
    engine::SceneLoader::Install(world, root);
    std::vector<std::filesystem::path> scenes;
    std::string error;
    if (!engine::SceneLoader::ReadBuildList(root, action, scenes, error)) return Usage(error);
    world.SetBuildList(scenes);
    // What the scenes save goes to a store of its own, never the player's.
    const std::filesystem::path storeDir =
        std::filesystem::temp_directory_path() / ("herocity_load_soak_" + std::to_string(::getpid()));
    std::unique_ptr<engine::Store> store = engine::Store::Open(storeDir / "progress.db", &error);
    if (!store) return Usage(error);
    engine::Prefs::Use(store.get());

    std::printf("%8s %10s %12s %10s %12s\n", "loads", "RSS KB", "KB per load", "heap KB", "KB per load");
    long baseline = 0, previous = 0, heapBaseline = 0, heapPrevious = 0;
    for (long n = 1; n <= loads; ++n) {
        const int index = scene >= 0 ? scene : static_cast<int>(n % 2);
        if (!world.LoadScene(index, &error)) {
            std::fprintf(stderr, "herocity_load_soak: load %ld: %s\n", n, error.c_str());
            return 1;
        }
        world.Frame(1.0f / 60.0f);
        if (n == 100) {  // after the first caches have filled
            baseline = previous = ResidentKb();
            heapBaseline = heapPrevious = HeapKb();
        }
        if (n % every == 0 && n > 100) {
            const long rss = ResidentKb();
            const long heap = HeapKb();
            const double span = static_cast<double>(n - 100 < every ? n - 100 : every);
            std::printf("%8ld %10ld %12.3f %10ld %12.3f\n", n, rss, static_cast<double>(rss - previous) / span, heap,
                        static_cast<double>(heap - heapPrevious) / span);
            std::fflush(stdout);
            previous = rss;
            heapPrevious = heap;
        }
    }
    if (loads > 100) {
        const double span = static_cast<double>(loads - 100);
        std::printf("after the first 100 loads: RSS %+ld KB (%.3f KB per load), heap %+ld KB (%.3f KB per load)\n",
                    previous - baseline, static_cast<double>(previous - baseline) / span, heapPrevious - heapBaseline,
                    static_cast<double>(heapPrevious - heapBaseline) / span);
    }

    engine::Prefs::Use(nullptr);
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(storeDir, ignored);
    return 0;
}
