/*
 * Connects the data files to a World. Install comes first: it sets the data root, the loader for
 * "Template" assets and Build as the world's scene builder. Build then reads a scene file into a
 * description and has an ObjectBuilder turn that into staged roots. The build list is separate,
 * read from a data root passed in by the caller.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/DataReader.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/reflect/AssetRegistry.h"

namespace engine {

void SceneLoader::Install(World& world, const std::filesystem::path& dataRoot) {
    DataLibrary::SetRoot(dataRoot);
    AssetRegistry::ClearCache();
    AssetRegistry::SetLoader("Template", &DataLibrary::LoadTemplate);
    world.SetSceneBuilder(&SceneLoader::Build);
}

bool SceneLoader::Build(World& world, const std::filesystem::path& file, std::vector<GameObject*>& roots,
                        std::string& error) {
    SceneDesc scene;
    if (!DataReader::ReadScene(DataLibrary::Locate(file), scene, error)) return false;
    // The builder queues pointers into `scene`, so the description has to outlive the build.
    ObjectBuilder builder(world);
    return builder.BuildScene(scene, roots, error);
}

bool SceneLoader::ReadBuildList(const std::filesystem::path& dataRoot, const std::string& action,
                                std::vector<std::filesystem::path>& scenes, std::string& error) {
    return DataReader::ReadBuildList(dataRoot, action, scenes, error);
}

bool SceneLoader::UseBuildList(World& world, const std::filesystem::path& dataRoot,
                               const std::string& fallback, std::string& error) {
    std::vector<DataReader::BuildSlot> slots;
    std::vector<std::filesystem::path> scenes;
    // Both reads finish before the world is changed, so a failure in either leaves its build list
    // and variants alone.
    if (!DataReader::ReadBuildSlots(dataRoot, slots, error) ||
        !DataReader::ReadBuildList(dataRoot, fallback, scenes, error))
        return false;
    world.SetBuildList(std::move(scenes));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A slot offers a choice if it has several entries or its only entry has a non-empty first
        // part; otherwise an empty list is passed. Each slot must hold at least one entry, as
        // `front()` is read when the size is not above 1.
        const bool choice = slots[i].size() > 1 || !slots[i].front().first.empty();
        world.sceneVariants().SetFiles(static_cast<int>(i), choice ? slots[i] : DataReader::BuildSlot{});
    }
    return true;
}

}  // namespace engine
