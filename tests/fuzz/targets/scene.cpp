// A scene file and a template file, both through the loader's own entry points: the bytes are built as a
// scene (SceneLoader::Build, then the staged objects thrown away) and read as the template "Fuzzed"
// (prefabs/Fuzzed.json, through the "Template" asset loader), in a data folder that mirrors the game's,
// so the templates, controllers, clips and sprites an input names are the real ones.
#include <vector>

#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/AssetRegistry.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Start();
    static const std::filesystem::path root = fuzz::FuzzScratch::MirrorData("data-scene", "prefabs/Fuzzed.json");
    static engine::World* world = new engine::World();  // for the whole run, never torn down
    engine::SceneLoader::Install(*world, root);  // also empties the asset cache of the previous input's

    const std::filesystem::path scene = fuzz::FuzzScratch::Write("scene.json", data, size);
    std::vector<engine::GameObject*> roots;
    std::string error;
    if (engine::SceneLoader::Build(*world, scene, roots, error))
        for (engine::GameObject* r : roots) world->DiscardStaged(r);

    fuzz::FuzzScratch::Write("data-scene/prefabs/Fuzzed.json", data, size);
    error.clear();
    engine::AssetRegistry::Load("Template", "Fuzzed", error);
    engine::AssetRegistry::ClearCache();
}

const bool added = fuzz::FuzzTarget::Add("scene", &Run);

}  // namespace
