// Costs of the UI service: the end-of-frame layout check, tweens, a button press, and the text of the
// rescue HUD and briefing as the UI pass draws it.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineTypes.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextLayoutCache.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/UiWalk.h"
#include "game/common/GameTypes.h"
#include "game/rescue/LevelManager.h"

namespace {

// Target of the button bindings: its reflected method adds the bound int to `total`, so a press
// leaves a result that can be read back.
class Receiver : public engine::Component {
  public:
    int total = 0;
    void Add(int n) { total += n; }
    static void Reflect(engine::TypeBuilder<Receiver>& t) { t.method<&Receiver::Add>("Add"); }
};

// Common setup: the types are registered before the world exists, as the benchmarks add these
// components right after. The static screen size is set here too, so that no benchmark depends on
// the one run before it.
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
    // One frame up front, so that the work of the first layout falls outside the timed loops.
    world.Frame(1.0f / 60.0f);
    return canvas;
}

// The end-of-frame check when nothing moved: every rect computed and compared.
void BM_LayoutCheckUnchanged(benchmark::State& state) {
    auto world = NewWorld();
    BuildMenu(*world, static_cast<int>(state.range(0)));
    engine::UiSystem* ui = world->GetSystem<engine::UiSystem>();
    for (auto _ : state) ui->RefreshLayout();
    // Five rects per panel, the canvas's own left out: 20 panels count as 100 items an iteration.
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
        // Flipping makes the size differ from that of the previous call; the first iteration goes
        // from 1280x720 to 2560x1080.
        wide = !wide;
        engine::Canvas::screenSize =
            wide ? engine::Vector2(2560.0f, 1080.0f) : engine::Vector2(1280.0f, 720.0f);
        ui->RefreshLayout();
    }
    // The size is static and outlives this world, so it is put back for whatever runs next.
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
        // Copied from `move`, so the fade keeps the id and the easing; with the shared id one
        // Restart("show") is meant for both tracks.
        engine::TweenTrack fade = move;
        fade.property = engine::TweenProperty::Alpha;
        fade.from = 0;
        fade.to = 1;
        tween->tweens.Add(move);
        tween->tweens.Add(fade);
        tweens.push_back(tween);
    }
    for (auto _ : state) {
        // Restarting the finished tweens keeps all 200 at work in each timed frame. The scan and
        // the restarts are part of the measured time.
        for (engine::Tween* t : tweens)
            if (!t->IsPlaying("show")) t->Restart("show");
        world->Frame(1.0f / 60.0f);
    }
    // 200 tweens of two tracks each: 400 items a frame.
    state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_Frame200Tweens)->Unit(benchmark::kMicrosecond);

// A press of a button with three bindings, each calling a method by name with its int.
void BM_ButtonClickThreeBindings(benchmark::State& state) {
    auto world = NewWorld();
    engine::GameObject* go = world->CreateGameObject("Menu");
    auto* receiver = go->AddComponent<Receiver>();
    auto* button = go->AddComponent<engine::Button>();
    // The ints 1, 2 and 3 make one press add 6 to the receiver's total. The component is named by
    // the string it was registered under in NewWorld, so the two must match.
    for (int i = 1; i <= 3; ++i) button->onClick.Add({go, "BenchReceiver", "Add", i});
    for (auto _ : state) benchmark::DoNotOptimize(button->Click());
    benchmark::DoNotOptimize(receiver->total);
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_ButtonClickThreeBindings);

// The rescue scene's canvas (level 3) with one screen up: 0 the HUD in play, 1 the briefing with the
// level's whole objective typed out. Every active text in screen pixels at 1280x720, as the UI pass
// walks them.
struct HudText {
    std::string text;
    float size, width, height;
    int alignment;
};

// Builds the real scene, copies its texts out and tears everything down again, so the timed loop
// needs no world. An empty result means failure, with the reason in `error`.
std::vector<HudText> RescueTexts(int screen, std::string& error) {
    engine::Log::SetEcho(false);
    engine::RegisterEngineTypes();
    engine::RegisterUiTypes();
    RegisterGameTypes();
    engine::Canvas::screenSize = {1280.0f, 720.0f};
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "herocity_uibench";
    // Progress left by an earlier run could change what the scene shows, so the folder starts
    // empty.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto store = engine::Store::Open(dir / "progress.db", &error);
    if (!store) return {};
    engine::Prefs::Use(store.get());
    // Written before the scene loads, so that code reading the level at start finds 3.
    engine::Prefs::SetInt("Level", 3);
    std::vector<HudText> out;
    {
        // The world lives in this inner block so that it is gone before Prefs lets go of the
        // store, which its scripts might still use while they are destroyed.
        auto world = std::make_unique<engine::World>();
        engine::SceneLoader::Install(*world, HEROCITY_UI_BENCH_DATA);
        std::vector<std::filesystem::path> scenes;
        if (engine::SceneLoader::ReadBuildList(HEROCITY_UI_BENCH_DATA, "rescue", scenes, error)) {
            world->SetBuildList(scenes);
            if (world->LoadScene(1, &error)) {
                // A first frame lets the scene's scripts start before the panels are looked up and
                // switched.
                world->Frame(1.0f / 60.0f);
                engine::GameObject* intro = world->FindByPath("Canvas/IntroductionPanel");
                engine::GameObject* hud = world->FindByPath("Canvas/GamePlayPanel");
                if (intro && hud) {
                    intro->SetActive(screen == 1);
                    hud->SetActive(screen == 0);
                    world->Frame(1.0f / 60.0f);
                    // Set after the last frame, so no script step can type over it before the walk
                    // reads it.
                    if (screen == 1)
                        if (engine::GameObject* t = world->FindByPath("Canvas/IntroductionPanel/IntroText"))
                            t->GetComponent<engine::Text>()->text = LevelManager::instance->mainString;
                    engine::UiWalk::Run(*world, [&](engine::GameObject* go, const engine::UiPlacement& at) {
                        auto* rt = go->GetComponent<engine::RectTransform>();
                        auto* text = go->GetComponent<engine::Text>();
                        if (!rt || !text || !text->isActiveAndEnabled() || text->text.empty()) return;
                        const engine::Rect r = at.ToScreen(rt->rect());
                        // The font size is scaled along with the rect: size 20 at scale 1.5
                        // becomes 30 pixels.
                        out.push_back({text->text, static_cast<float>(text->fontSize) * at.scale, r.width,
                                       r.height, static_cast<int>(text->alignment)});
                    });
                }
            }
        }
    }
    // Detached before `store` goes out of scope, since Prefs was given a bare pointer.
    engine::Prefs::Use(nullptr);
    std::filesystem::remove_all(dir);
    // The scene can load and still yield nothing, for instance when a panel is not found; the
    // caller then still has a message to report.
    if (out.empty() && error.empty()) error = "no text on the rescue canvas";
    return out;
}

// One frame of those texts into an ImGui draw list with the game's font (CPU only: the draw list is
// built, never sent to GL). Mode 0: one call per text, ImGui breaking the lines itself (the way before
// the UI's own line breaking); 1: TextLayout's lines laid out afresh every frame; 2: the same lines
// kept by TextLayoutCache while the text stays (what the UI pass does now).
void BM_RescueCanvasText(benchmark::State& state) {
    const int screen = static_cast<int>(state.range(0)), mode = static_cast<int>(state.range(1));
    std::string error;
    const std::vector<HudText> texts = RescueTexts(screen, error);
    if (texts.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without an ini name ImGui neither reads nor writes a settings file, so runs do not affect
    // one another.
    io.IniFilename = nullptr;
    const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (std::filesystem::exists(kFontFile))
        io.Fonts->AddFontFromFileTTF(kFontFile, 32.0f);
    else
        io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Asking for the pixels builds the font atlas, which NewFrame and the text measuring need;
    // nothing is uploaded.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    io.DisplaySize = {1280.0f, 720.0f};
    io.DeltaTime = 1.0f / 60.0f;
    ImFont* font = io.Fonts->Fonts[0];
    // Declared outside the loop, as its lines must last from frame to frame: the first iteration
    // fills it and later ones ask for the same texts.
    engine::TextLayoutCache cache;
    for (auto _ : state) {
        ImGui::NewFrame();
        ImDrawList& dl = *ImGui::GetBackgroundDrawList();
        float y = 0.0f;
        for (const HudText& t : texts) {
            // The remainder gives the column: 0 left, 1 centre, 2 right, so alignment 4 is
            // centred.
            const int column = t.alignment % 3;
            // No maximum width and a wrap width of 0: the plain width of one unbroken piece.
            auto measure = [&](std::string_view s) {
                return font->CalcTextSizeA(t.size, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
            };
            if (mode == 0) {
                const ImVec2 extent = font->CalcTextSizeA(t.size, FLT_MAX, t.width, t.text.c_str());
                // Places the whole block by its widest line: 100 wide in 300 gives x = 100 when
                // centred and 200 at the right. In the other two modes each line is placed by its
                // own width.
                const float x = column == 0 ? 0.0f : (t.width - extent.x) * (column == 1 ? 0.5f : 1.0f);
                dl.AddText(font, t.size, {x, y}, IM_COL32_WHITE, t.text.c_str(), nullptr, t.width);
            } else if (mode == 1) {
                float line = y;
                for (const std::string& s : engine::TextLayout::Wrap(t.text, t.width, measure)) {
                    const float lw = measure(s);
                    const float x = column == 0 ? 0.0f : (t.width - lw) * (column == 1 ? 0.5f : 1.0f);
                    dl.AddText(font, t.size, {x, line}, IM_COL32_WHITE, s.c_str(), s.c_str() + s.size());
                    line += t.size;
                }
            } else {
                float line = y;
                for (const engine::TextLayoutCache::Line& s : cache.Lines(t.text, t.size, t.width, measure)) {
                    const float x = column == 0 ? 0.0f : (t.width - s.width) * (column == 1 ? 0.5f : 1.0f);
                    dl.AddText(font, t.size, {x, line}, IM_COL32_WHITE, s.text.c_str(),
                               s.text.c_str() + s.text.size());
                    line += t.size;
                }
            }
            // Texts are stacked below one another, not put at their canvas places; a rect lower
            // than one line still moves on by the text size.
            y += std::max(t.height, t.size);
        }
        // The cache's upkeep is part of what mode 2 costs a frame, so it runs inside the timed
        // loop.
        if (mode == 2) cache.Sweep();
        benchmark::DoNotOptimize(dl.VtxBuffer.Size);
        ImGui::EndFrame();
    }
    state.counters["texts"] = static_cast<double>(texts.size());
    ImGui::DestroyContext(context);
}
BENCHMARK(BM_RescueCanvasText)
    ->ArgNames({"screen", "mode"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
