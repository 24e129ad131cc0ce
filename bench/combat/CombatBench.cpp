// A street brawl at full tilt: the hero and ten enemy fighters on the fixture ground, every AI running
// (walking up on the navigation mesh, attacking, knocking the hero down), at world frames of 1/60 s.
// Reports frames per second of the whole world frame; the hero is kept alive so the fight never ends.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/audio/AudioLog.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/combat/PlayerHealth.h"
#include "game/common/GameTypes.h"
#include "tests/game/combat/CombatScene.h"

namespace {

void BM_CombatFightFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    engine::Random::Seed(42);
    auto world = std::make_unique<engine::World>();
    combat_support::CombatScene scene;
    std::string error;
    if (!scene.Load(*world, HEROCITY_COMBAT_FIXTURES, HEROCITY_COMBAT_DATA, "combat_bench.json", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* heroHealth = scene.hero->GetComponent<PlayerHealth>();
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 120; ++i) world->Frame(dt);  // the mesh is built and the enemies have closed in
    std::uint64_t mark = engine::AudioLog::LastSeq();
    for (auto _ : state) {
        heroHealth->health = 100;
        world->Frame(dt);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Blows that landed on the hero per second of game time: the enemies really are fighting.
    int blows = 0;
    for (const auto& play : engine::AudioLog::Since(mark)) blows += play.clip.rfind("heavyHit", 0) == 0;
    state.counters["blowsPerGameSecond"] = blows / (state.iterations() * dt);
    state.counters["enemies"] = static_cast<double>(scene.enemies.size());
    GameManager::instance = nullptr;
    LevelManager::instance = nullptr;
}

}  // namespace

BENCHMARK(BM_CombatFightFrame)->Unit(benchmark::kMicrosecond);
