// Frame-loop costs of the runtime core.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Routine.h"

namespace {

class Spin : public engine::Component {
public:
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

class Idle : public engine::Component {};

class Sleeper : public engine::Component {
public:
    engine::Routine Sleep() {
        for (;;) co_await engine::WaitForSeconds(3600.0f);
    }
};

std::unique_ptr<engine::World> NewWorld() {
    engine::Log::SetEcho(false);
    engine::RegisterEngineTypes();
    return std::make_unique<engine::World>();
}

// One frame with 10,000 objects, each with one trivial updating component.
void BM_Frame10kUpdatingObjects(benchmark::State& state) {
    auto world = NewWorld();
    for (int i = 0; i < 10000; ++i) world->CreateGameObject("o")->AddComponent<Spin>();
    world->Frame(1.0f / 60.0f);
    for (auto _ : state) world->Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame10kUpdatingObjects)->Unit(benchmark::kMicrosecond);

// Creating an object with two components, then destroying it at the end of a frame.
void BM_CreateDestroyTwoComponents(benchmark::State& state) {
    auto world = NewWorld();
    for (auto _ : state) {
        engine::GameObject* go = world->CreateGameObject("o");
        go->AddComponent<Spin>();
        go->AddComponent<Idle>();
        world->Destroy(go);
        world->Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_CreateDestroyTwoComponents)->Unit(benchmark::kMicrosecond);

// The same without the frame around it, to separate the bookkeeping from the frame's fixed cost.
void BM_EmptyFrame(benchmark::State& state) {
    auto world = NewWorld();
    for (auto _ : state) world->Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// One frame with 10,000 routines waiting on timers that are not due.
void BM_Frame10kWaitingRoutines(benchmark::State& state) {
    auto world = NewWorld();
    for (int i = 0; i < 10000; ++i) {
        auto* s = world->CreateGameObject("r")->AddComponent<Sleeper>();
        s->StartCoroutine(s->Sleep());
    }
    world->Frame(1.0f / 60.0f);
    for (auto _ : state) world->Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame10kWaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
