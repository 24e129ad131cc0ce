// The traffic generator's own cost per frame against the length of its checkpoint chain: the scan of
// every fifth checkpoint, the removal of far cars and the release of far checkpoints, with the 8 cars
// it allows alive (so the scan runs to the end every frame, as in play).
//
// The whole rescue scene with eight cars driving is measured by the throughput runner:
//   herocity_throughput --prelude bench/rescue/rescue_traffic.scn --seconds 60
//   herocity_throughput --prelude bench/rescue/rescue_no_traffic.scn --seconds 60   (the same, no cars)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/reflect/AssetRegistry.h"
#include "game/common/GameTypes.h"
#include "game/rescue/Car_Instantiate.h"

namespace {

void BM_TrafficGeneratorFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    engine::Random::Seed(3);
    auto world = std::make_unique<engine::World>();
    engine::SceneLoader::Install(*world, HEROCITY_TRAFFIC_DATA);
    std::string error;
    engine::AssetValue sedan = engine::AssetRegistry::Load("Template", "Sedan", error);
    if (!sedan.data) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int count = static_cast<int>(state.range(0));
    engine::GameObject* hero = world->CreateGameObject("Hero");
    engine::GameObject* path = world->CreateGameObject("Path");
    // A straight road away from the hero, a checkpoint a metre: those from 51 to 119 m are in the band.
    for (int k = 1; k < count; ++k) {
        engine::GameObject* cp = world->CreateGameObject("CP", path->transform());
        cp->transform()->SetPosition({static_cast<float>(k), 0, 0});
    }
    engine::GameObject* traffic = world->CreateGameObject("Traffic");
    traffic->SetActive(false);
    auto* generator = traffic->AddComponent<Car_Instantiate>();
    generator->PathParent = engine::Ref<engine::GameObject>(path);
    generator->playerCar = engine::Ref<engine::GameObject>(hero);
    generator->Car = engine::List<engine::Template>{engine::Template::FromAsset(sedan)};
    traffic->SetActive(true);
    world->Frame(1.0f / 60.0f);  // collects the chain and spawns what the band allows
    for (auto _ : state) generator->Update();
    state.counters["checkpoints"] = static_cast<double>(generator->checkPoints.Count());
    state.counters["cars"] = static_cast<double>(generator->liveCars());
}

}  // namespace

BENCHMARK(BM_TrafficGeneratorFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
