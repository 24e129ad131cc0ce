// Costs of the UI service: the end-of-frame layout check, tweens, and a button press.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/EngineTypes.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace {

class Receiver : public engine::Component {
  public:
    int total = 0;
    void Add(int n) { total += n; }
    static void Reflect(engine::TypeBuilder<Receiver>& t) { t.method<&Receiver::Add>("Add"); }
};

std::unique_ptr<engine::World> NewWorld() {
    engine::Log::SetEcho(false);
    engine::RegisterEngineTypes();
    engine::RegisterUiTypes();
    engine::TypeRegistry::Register<Receiver>("BenchReceiver");
    engine::Canvas::screenSize = {1280.0f, 720.0f};
    return std::make_unique<engine::World>();
}

// A canvas of `panels` stretched panels, each with four anchored children: 5 RectTransforms per panel,
// three deep.
engine::GameObject* BuildMenu(engine::World& world, int panels) {
    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    for (int p = 0; p < panels; ++p) {
        engine::GameObject* panel = world.CreateGameObject("Panel", canvas->transform());
        panel->AddComponent<engine::RectTransform>()->Stretch();
        for (int c = 0; c < 4; ++c) {
            auto* rt =
                world.CreateGameObject("Item", panel->transform())->AddComponent<engine::RectTransform>();
            rt->anchoredPosition = {0.0f, 60.0f * static_cast<float>(c)};
        }
    }
    world.Frame(1.0f / 60.0f);
    return canvas;
}

// The end-of-frame check when nothing moved: every rect computed and compared.
void BM_LayoutCheckUnchanged(benchmark::State& state) {
    auto world = NewWorld();
    BuildMenu(*world, static_cast<int>(state.range(0)));
    engine::UiSystem* ui = world->GetSystem<engine::UiSystem>();
    for (auto _ : state) ui->RefreshLayout();
    state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
}
BENCHMARK(BM_LayoutCheckUnchanged)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// The screen changes size every time: every rect changes and every object hears of it.
void BM_LayoutCheckScreenResized(benchmark::State& state) {
    auto world = NewWorld();
    BuildMenu(*world, static_cast<int>(state.range(0)));
    engine::UiSystem* ui = world->GetSystem<engine::UiSystem>();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        engine::Canvas::screenSize =
            wide ? engine::Vector2(2560.0f, 1080.0f) : engine::Vector2(1280.0f, 720.0f);
        ui->RefreshLayout();
    }
    engine::Canvas::screenSize = {1280.0f, 720.0f};
    state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
}
BENCHMARK(BM_LayoutCheckScreenResized)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// One frame with 200 panels fading and sliding in (two tracks each), restarted when done.
void BM_Frame200Tweens(benchmark::State& state) {
    auto world = NewWorld();
    engine::GameObject* canvas = BuildMenu(*world, 0);
    std::vector<engine::Tween*> tweens;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* go = world->CreateGameObject("Panel", canvas->transform());
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::CanvasGroup>();
        auto* tween = go->AddComponent<engine::Tween>();
        engine::TweenTrack move;
        move.id = "show";
        move.property = engine::TweenProperty::AnchoredPosition;
        move.from = engine::Value::ListType{0, -600};
        move.to = engine::Value::ListType{0, 0};
        move.ease = engine::Ease::OutBack;
        engine::TweenTrack fade = move;
        fade.property = engine::TweenProperty::Alpha;
        fade.from = 0;
        fade.to = 1;
        tween->tweens.Add(move);
        tween->tweens.Add(fade);
        tweens.push_back(tween);
    }
    for (auto _ : state) {
        for (engine::Tween* t : tweens)
            if (!t->IsPlaying("show")) t->Restart("show");
        world->Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_Frame200Tweens)->Unit(benchmark::kMicrosecond);

// A press of a button with three bindings, each calling a method by name with its int.
void BM_ButtonClickThreeBindings(benchmark::State& state) {
    auto world = NewWorld();
    engine::GameObject* go = world->CreateGameObject("Menu");
    auto* receiver = go->AddComponent<Receiver>();
    auto* button = go->AddComponent<engine::Button>();
    for (int i = 1; i <= 3; ++i) button->onClick.Add({go, "BenchReceiver", "Add", i});
    for (auto _ : state) benchmark::DoNotOptimize(button->Click());
    benchmark::DoNotOptimize(receiver->total);
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_ButtonClickThreeBindings);

}  // namespace
