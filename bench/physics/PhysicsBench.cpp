// Cost of the physics service on real Bullet: one fixed step with N moving bodies, the same with a city
// of static boxes around them, and ray casts (each one first checks the scene for moved colliders).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/EngineTypes.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"

namespace {

using engine::GameObject;
using engine::Vector3;

std::unique_ptr<engine::World> NewWorld() {
    engine::Log::SetEcho(false);
    engine::RegisterEngineTypes();
    engine::RegisterPhysicsTypes();
    return std::make_unique<engine::World>();
}

void AddBox(engine::World& world, const Vector3& at, const Vector3& size) {
    GameObject* go = world.CreateGameObject("box");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->size = size;
}

// `count` balls of radius 0.5 in 10 × 10 layers, 1.2 m apart, the lowest 2 m above a ground box.
std::vector<engine::Rigidbody*> AddBalls(engine::World& world, int count) {
    std::vector<engine::Rigidbody*> balls;
    for (int i = 0; i < count; ++i) {
        GameObject* go = world.CreateGameObject("ball");
        go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        balls.push_back(go->AddComponent<engine::Rigidbody>());
    }
    return balls;
}

void Respawn(const std::vector<engine::Rigidbody*>& balls) {
    for (std::size_t i = 0; i < balls.size(); ++i) {
        int layer = static_cast<int>(i / 100), cell = static_cast<int>(i % 100);
        balls[i]->transform()->SetPosition(
            {(cell % 10) * 1.2f - 6.0f, 2.0f + layer * 1.2f, (cell / 10) * 1.2f - 6.0f});
        balls[i]->velocity = Vector3::zero();
        balls[i]->angularVelocity = Vector3::zero();
        balls[i]->WakeUp();
    }
}

// Balls falling, landing and piling up (they are dropped again every 100 steps = 2 s, so the
// figure averages the fall, the impacts and the settling, never the cheap all-asleep state).
void StepBench(benchmark::State& state, int statics) {
    auto world = NewWorld();
    AddBox(*world, {0, -0.5f, 0}, {40, 1, 40});
    for (int i = 0; i < statics; ++i)
        AddBox(*world, {(i % 50) * 4.0f - 100.0f, 1.5f, (i / 50) * 4.0f + 30.0f}, {2, 3, 2});
    auto balls = AddBalls(*world, static_cast<int>(state.range(0)));
    Respawn(balls);
    engine::PhysicsWorld* physics = world->GetSystem<engine::PhysicsWorld>();
    physics->FixedStep(0.02f);
    int steps = 0;
    for (auto _ : state) {
        if (++steps == 100) {
            state.PauseTiming();
            Respawn(balls);
            steps = 0;
            state.ResumeTiming();
        }
        physics->FixedStep(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PhysicsStep(benchmark::State& state) {
    StepBench(state, 0);
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// The same with 2,000 static buildings off to the side: static geometry should cost next to nothing.
void BM_PhysicsStepWithCity(benchmark::State& state) {
    StepBench(state, 2000);
}
BENCHMARK(BM_PhysicsStepWithCity)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// One 100 m ray across a 2,000-box city, with the scene sync every query does first.
void BM_Raycast(benchmark::State& state) {
    auto world = NewWorld();
    for (int i = 0; i < 2000; ++i)
        AddBox(*world, {(i % 50) * 4.0f - 100.0f, 1.5f, (i / 50) * 4.0f}, {2, 3, 2});
    world->Frame(0.02f);
    engine::Physics::autoSyncTransforms = state.range(0) != 0;
    engine::RaycastHit hit;
    int hits = 0;
    for (auto _ : state) hits += engine::Physics::Raycast({-99.0f, 1.0f, -10.0f}, {0.3f, 0, 1}, hit, 100.0f);
    engine::Physics::autoSyncTransforms = true;
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast)->ArgName("autoSync")->Arg(1)->Arg(0);

}  // namespace
