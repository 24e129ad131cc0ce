// Loading a scene: reading its JSON file and building it, staged, into a fresh world (what
// World::LoadScene does before it wakes anything). Cold: the template cache is emptied before each load,
// as on the first load of a session, so every template the scene names is read, checked and trial-built
// again. Warm: the templates are cached and only the scene file is read.
//
//   herocity_bench --benchmark_filter=SceneLoad --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// $HEROCITY_DATA_ROOT, as for the game, loads another data folder (to compare two versions of the scenes).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Log.h"
#include "engine/reflect/AssetRegistry.h"
#include "game/common/GameTypes.h"

namespace {

enum class Cache { Cold, Warm };

void SceneLoad(benchmark::State& state, const char* scene, Cache cache) {
    engine::Log::SetEcho(false);
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    {
        // Sets the data folder and the template loader, and empties the cache.
        engine::World setup;
        const char* root = std::getenv("HEROCITY_DATA_ROOT");
        engine::SceneLoader::Install(setup, root && *root ? root : HEROCITY_SCENE_DATA);
    }
    std::string error;
    double objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cache == Cache::Cold) engine::AssetRegistry::ClearCache();
        auto world = std::make_unique<engine::World>();
        std::vector<engine::GameObject*> roots;
        state.ResumeTiming();

        const bool ok = engine::SceneLoader::Build(*world, scene, roots, error);

        state.PauseTiming();
        if (!ok) {
            state.SkipWithError(error.c_str());
            break;
        }
        objects = static_cast<double>(world->ObjectCount());
        for (engine::GameObject* root : roots) world->DiscardStaged(root);
        world.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}

void BM_SceneLoadRescueCold(benchmark::State& state) {
    SceneLoad(state, "scenes/rescue.json", Cache::Cold);
}
void BM_SceneLoadRescueWarm(benchmark::State& state) {
    SceneLoad(state, "scenes/rescue.json", Cache::Warm);
}
void BM_SceneLoadMenuCold(benchmark::State& state) {
    SceneLoad(state, "scenes/menu.json", Cache::Cold);
}
void BM_SceneLoadMenuWarm(benchmark::State& state) {
    SceneLoad(state, "scenes/menu.json", Cache::Warm);
}
BENCHMARK(BM_SceneLoadRescueCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoadRescueWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoadMenuCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoadMenuWarm)->Unit(benchmark::kMillisecond);

}  // namespace
