// Console lines (the scenario language of --script files and of the headless console) run one by one
// by Console::RunLine, as `herocity --headless` runs what is typed: the world set up as herocity sets
// it up (touch controls, the build list, the action choice), in a fresh world with a fresh test store
// per input, no scene loaded until the input loads one. Interactive, so a refused line does not end the
// input.
#include <memory>
#include <sstream>
#include <string>

#include "engine/console/Console.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/TouchControls.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "game/frontend/ActionSceneChoice.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Start();
    static const bool ready = [] {
        const std::filesystem::path dir = fuzz::FuzzScratch::Dir() / "console";
        engine::ScreenCapture::SetDirectory(dir);
        // Kept across inputs: a navigation mesh is built once per scene, not once per input.
        engine::NavMeshSystem::SetCacheDirectory(dir / "navcache");
        return true;
    }();
    (void)ready;
    const std::filesystem::path storeDir = fuzz::FuzzScratch::Dir() / "console" / "store";
    fuzz::FuzzScratch::Empty(storeDir);
    std::unique_ptr<engine::Store> store = engine::Store::Open(storeDir / "progress.db");
    if (!store) return;
    engine::Prefs::Use(store.get());
    engine::Random::Seed(1);
    engine::Application::Reset();  // a quit or a recorded link of the last input
    {
        engine::World world;
        world.AddSystem(std::make_unique<engine::TouchControls>());
        const std::filesystem::path dataRoot = engine::Paths::DataRoot();
        // Installed once: later inputs keep the asset cache (templates, controllers, rendered clips),
        // which is read-only data, or every input would spend most of a second re-rendering the music.
        static bool installed = false;
        if (!installed) engine::SceneLoader::Install(world, dataRoot);
        else world.SetSceneBuilder(&engine::SceneLoader::Build);
        installed = true;
        std::string error;
        if (engine::SceneLoader::UseBuildList(world, dataRoot, ActionSceneChoice::kRescue, error)) {
            ActionSceneChoice::Install("");
            engine::Console::Options options;
            options.source = "fuzz";
            options.interactive = true;
            options.testStore = true;
            std::ostringstream out;
            engine::Console console(world, store.get(), out, options);
            std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
            std::string line;
            int number = 0;
            while (std::getline(in, line) && console.RunLine(line, ++number)) out.str("");
            console.Finish();
        }
    }
    engine::Prefs::Use(nullptr);
}

const bool added = fuzz::FuzzTarget::Add("console_line", &Run);

}  // namespace
