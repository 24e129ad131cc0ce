// Cost of the animation pass: 1,000 animators advancing one frame over a controller with transitions
// (triggers, a bool, exit times, an any-state transition) and clip events calling methods by name.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"

namespace {

// Grouped states are addressed as group/name, as in "Combo/A". From there an Attack trigger leads
// on to Combo/B from exit time 0.6, while the unconditional transition at 0.9 goes back to Idle,
// so the combo goes on only if Attack is set before that. Parameter names must match the strings
// hashed in Crowd, and method names those bound in Fighter::Reflect.
constexpr const char* kController = R"({
  "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Hurt", "type": "trigger"},
                 {"name": "Moving", "type": "bool"}],
  "layers": [{
    "states": [
      {"name": "Idle", "length": 2.0, "loop": true},
      {"name": "Run", "length": 0.8, "loop": true,
       "events": [{"time": 0.25, "method": "Footstep", "int": 0}, {"time": 0.75, "method": "Footstep", "int": 1}]},
      {"name": "A", "group": "Combo", "length": 0.5, "events": [{"time": 0.4, "method": "Strike", "int": 10}]},
      {"name": "B", "group": "Combo", "length": 0.6, "events": [{"time": 0.5, "method": "Strike", "int": 20}]},
      {"name": "Hurt", "length": 0.4, "events": [{"time": 0.0, "method": "Flinch"}]}
    ],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Moving", "is": true}], "duration": 0.1},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Moving", "is": false}], "duration": 0.2},
      {"from": "Idle", "to": "Combo/A", "conditions": [{"parameter": "Attack"}], "duration": 0.05},
      {"from": "Run", "to": "Combo/A", "conditions": [{"parameter": "Attack"}], "duration": 0.1},
      {"from": "Combo/A", "to": "Combo/B", "conditions": [{"parameter": "Attack"}], "exitTime": 0.6, "duration": 0.1},
      {"from": "Combo/A", "to": "Idle", "exitTime": 0.9, "duration": 0.1},
      {"from": "Combo/B", "to": "Idle", "exitTime": 0.9, "duration": 0.15},
      {"anyState": true, "to": "Hurt", "conditions": [{"parameter": "Hurt"}], "duration": 0.1},
      {"from": "Hurt", "to": "Idle", "exitTime": 1.0, "duration": 0.1}
    ]
  }]
})";

// Shared by all fighters and never reset by them, so a benchmark that reports it must zero it
// first.
long gEventCalls = 0;

// Target of the clip events. Its methods do only a few additions, so they add little to the cost
// being measured.
class Fighter : public engine::Component {
  public:
    int steps = 0;
    int damage = 0;
    int flinches = 0;
    // Foot 0 adds 1 and foot 1 adds 2, so a Run loop that fires both events adds 3.
    void Footstep(int foot) {
        steps += 1 + foot;
        ++gEventCalls;
    }
    // Combo/A passes 10 and Combo/B passes 20, so a full combo adds 30.
    void Strike(int amount) {
        damage += amount;
        ++gEventCalls;
    }
    void Flinch() {
        ++flinches;
        ++gEventCalls;
    }
    // Clip events carry only a method name as text; these bindings connect that text to the member
    // functions.
    static void Reflect(engine::TypeBuilder<Fighter>& t) {
        t.method<&Fighter::Footstep>("Footstep")
            .method<&Fighter::Strike>("Strike")
            .method<&Fighter::Flinch>("Flinch");
    }
};

// Owns the world and the temporary controller file. The animator and system pointers are borrowed
// from the world, so they are good only while it lives.
class Crowd {
  public:
    // The count must be above zero, because Drive takes an index modulo the number of animators.
    explicit Crowd(int count) {
        engine::Log::SetEcho(false);
        engine::RegisterEngineTypes();
        engine::RegisterAnimTypes();
        engine::TypeRegistry::Register<Fighter>("Fighter");
        // The process id keeps benchmark runs going on at the same time from sharing a file.
        file_ = std::filesystem::temp_directory_path() /
                ("herocity-AnimBench-" + std::to_string(getpid()) + ".json");
        // The temporary stream closes at the end of this statement, so the text is fully written
        // before LoadFile reads it.
        std::ofstream(file_) << kController;
        std::string error;
        engine::AnimatorController controller = engine::AnimatorController::LoadFile(file_, error);
        // Stops with the loader's message instead of timing animators that have no controller.
        if (!controller) throw std::runtime_error(error);
        world_ = std::make_unique<engine::World>();
        for (int i = 0; i < count; ++i) {
            engine::GameObject* go = world_->CreateGameObject("Fighter");
            auto* a = go->AddComponent<engine::Animator>();
            // The file is read once, and every animator is given that one loaded controller.
            a->controller = controller;
            go->AddComponent<Fighter>();
            animators_.push_back(a);
        }
        system_ = world_->GetSystem<engine::AnimationSystem>();
    }
    ~Crowd() {
        world_.reset();
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove(file_, ec);
    }

    // What game code does in a frame: a few animators are told to run, stop, attack or flinch.
    void Drive(long frame) {
        const std::size_t n = animators_.size();
        for (std::size_t k = 0; k < 8; ++k) {
            // With 1,000 animators the offsets k * 131 run from 0 to 917, so one frame reaches
            // eight different animators. Frame 1 with k = 2 gives 37 + 262 = 299.
            engine::Animator* a = animators_[(static_cast<std::size_t>(frame) * 37 + k * 131) % n];
            // Eight consecutive values modulo 4 hit each case twice, so a frame sends two of each
            // command. Frame 1 with k = 2 gives 3, the Hurt trigger.
            switch ((frame + static_cast<long>(k)) % 4) {
                case 0:
                    a->SetBool(moving_, true);
                    break;
                case 1:
                    a->SetBool(moving_, false);
                    break;
                case 2:
                    a->SetTrigger(attack_);
                    break;
                default:
                    a->SetTrigger(hurt_);
                    break;
            }
        }
    }
    engine::World& world() { return *world_; }
    engine::AnimationSystem& system() { return *system_; }

  private:
    std::filesystem::path file_;
    std::unique_ptr<engine::World> world_;
    std::vector<engine::Animator*> animators_;
    engine::AnimationSystem* system_ = nullptr;
    // Hashed once per crowd, so Drive sets parameters by integer and the timed loops do no string
    // hashing.
    const int moving_ = engine::Animator::StringToHash("Moving");
    const int attack_ = engine::Animator::StringToHash("Attack");
    const int hurt_ = engine::Animator::StringToHash("Hurt");
};

// The animation pass alone for 1,000 animators.
void BM_Animate1000Animators(benchmark::State& state) {
    Crowd crowd(1000);
    long frame = 0;
    for (int i = 0; i < 120; ++i) {  // a couple of seconds in, so states are spread out
        crowd.Drive(frame++);
        crowd.system().Animate(1.0f / 60.0f);
    }
    // Drops the events of the warm-up, and of any earlier run of this function, so the average
    // below covers timed frames only.
    gEventCalls = 0;
    for (auto _ : state) {
        // Drive is inside the timing, so its eight parameter calls are part of the figure.
        crowd.Drive(frame++);
        crowd.system().Animate(1.0f / 60.0f);
    }
    // An item is one animator advanced by one frame.
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["events/frame"] =
        static_cast<double>(gEventCalls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Animate1000Animators)->Unit(benchmark::kMicrosecond);

// A whole frame of a world whose only work is those 1,000 animators.
void BM_Frame1000Animators(benchmark::State& state) {
    Crowd crowd(1000);
    long frame = 0;
    // The same two seconds of warm-up, but through World::Frame, so the rest of the frame has run
    // before timing too.
    for (int i = 0; i < 120; ++i) {
        crowd.Drive(frame++);
        crowd.world().Frame(1.0f / 60.0f);
    }
    for (auto _ : state) {
        crowd.Drive(frame++);
        crowd.world().Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000Animators)->Unit(benchmark::kMicrosecond);

}  // namespace
