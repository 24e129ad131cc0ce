// The build list, <data>/build.json, as herocity reads it at start (SceneLoader::UseBuildList, falling
// back to the rescue scene) and as the street choice reads it (SceneLoader::ReadBuildList "street").
#include <vector>

#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Start();
    static const std::filesystem::path root = fuzz::FuzzScratch::MirrorData("data-build", "build.json");
    fuzz::FuzzScratch::Write("data-build/build.json", data, size);
    engine::World world;
    std::string error;
    engine::SceneLoader::UseBuildList(world, root, "rescue", error);
    std::vector<std::filesystem::path> scenes;
    error.clear();
    engine::SceneLoader::ReadBuildList(root, "street", scenes, error);
}

const bool added = fuzz::FuzzTarget::Add("build_list", &Run);

}  // namespace
