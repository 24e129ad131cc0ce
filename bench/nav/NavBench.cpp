// Navigation costs on a city-sized mesh: a 400 m x 400 m floor with a 10 x 10 grid of building blocks
// (24 m wide, 16 m streets). The mesh build itself, one path query corner to corner, and the agents'
// share of a frame with 100 agents walking street to street.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavTypes.h"
#include "engine/platform/Log.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kHalfCity = 200.0f;  // m
constexpr float kPitch = 40.0f;      // m from block to block
constexpr float kBlock = 24.0f;      // m wide building footprint

engine::NavGeometry City() {
    engine::NavGeometry g;
    g.AddBox({0, -0.5f, 0}, Quaternion::identity(), {kHalfCity, 0.5f, kHalfCity});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> height(10.0f, 40.0f);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            float h = height(rng);
            g.AddBox({-kHalfCity + kPitch * (i + 0.5f), h * 0.5f, -kHalfCity + kPitch * (j + 0.5f)},
                     Quaternion::identity(), {kBlock * 0.5f, h * 0.5f, kBlock * 0.5f});
        }
    return g;
}

// A random point in the middle of a street.
Vector3 StreetPoint(std::mt19937& rng) {
    std::uniform_int_distribution<int> line(1, 9);
    std::uniform_real_distribution<float> along(-kHalfCity + 8.0f, kHalfCity - 8.0f);
    float across = -kHalfCity + kPitch * static_cast<float>(line(rng));
    return rng() % 2 ? Vector3{across, 0, along(rng)} : Vector3{along(rng), 0, across};
}

struct CityWorld {
    CityWorld() {
        engine::Log::SetEcho(false);
        engine::RegisterEngineTypes();
        engine::RegisterNavTypes();
        engine::NavMeshSystem::SetCacheDirectory({});
        world = std::make_unique<engine::World>();
        nav = &world->EnsureSystem<engine::NavMeshSystem>();
        nav->Build(City());
    }
    std::unique_ptr<engine::World> world;
    engine::NavMeshSystem* nav = nullptr;
};

// Building the whole city's mesh with no cache; the argument is the worker thread count (0: one per core).
void BM_NavBuildCity(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::NavMeshSystem::SetCacheDirectory({});
    engine::NavGeometry city = City();
    auto world = std::make_unique<engine::World>();
    auto& nav = world->EnsureSystem<engine::NavMeshSystem>();
    engine::NavBuildSettings settings;
    settings.buildThreads = static_cast<int>(state.range(0));
    nav.SetSettings(settings);
    for (auto _ : state) nav.Build(city);
    state.counters["tiles"] = nav.tileCount();
    state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_NavBuildCity)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_NavPathAcrossCity(benchmark::State& state) {
    CityWorld city;
    engine::NavMeshPath path;
    for (auto _ : state) {
        city.nav->CalculatePath({-192, 0, -192}, {192, 0, 192}, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
    state.counters["length_m"] = path.Length();
}
BENCHMARK(BM_NavPathAcrossCity)->Unit(benchmark::kMicrosecond);

// The navigation part of one frame (NavMeshSystem::Animate) with 100 walking agents; an agent that
// arrives is sent on to another street at once, inside the timing.
void BM_Nav100AgentsFrame(benchmark::State& state) {
    CityWorld city;
    std::mt19937 rng(11);
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* go = city.world->CreateGameObject("Walker");
        go->transform()->SetPosition(StreetPoint(rng));
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        agent->speed = 3.5f;
        agent->SetDestination(StreetPoint(rng));
        agents.push_back(agent);
    }
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        city.nav->Animate(dt);
        for (engine::NavMeshAgent* a : agents)
            if (a->remainingDistance() <= 0.05f) a->SetDestination(StreetPoint(rng));
    }
    state.counters["per_agent"] =
        benchmark::Counter(100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Nav100AgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
