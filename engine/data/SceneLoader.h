#pragma once
// SceneLoader: the world's scene builder and the "Template" asset loader, over the JSON files under the
// data folder (scenes/*.json, prefabs/*.json, build.json). A file is read and checked whole before any
// object is made; errors are one line, "<file>: <JSON path>: <what was expected>".
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class SceneLoader {
  public:
    // Sets world.SetSceneBuilder(...) to Build, and registers the "Template" asset loader reading
    // <dataRoot>/prefabs/<name>.json (cached by AssetRegistry; installing empties that cache, as the
    // templates of another data folder must not be reused).
    static void Install(World& world, const std::filesystem::path& dataRoot);
    // Reads a scene file and builds it as staged objects (World::CreateStaged) into `roots`; on any error
    // returns false with `error` one line, and leaves nothing staged. A relative `file` is looked for under
    // the data folder first.
    static bool Build(World& world, const std::filesystem::path& file, std::vector<GameObject*>& roots,
                      std::string& error);
    // Reads <dataRoot>/build.json; `action` is "rescue" or "street" and picks which scene is index 1.
    // Fills `scenes` with absolute paths in build order.
    static bool ReadBuildList(const std::filesystem::path& dataRoot, const std::string& action,
                              std::vector<std::filesystem::path>& scenes, std::string& error);
    // Reads <dataRoot>/build.json into the world: its build list (a choice listed as its `fallback`
    // variant's file) and every choice's files by name (World::sceneVariants), for a chooser set through
    // SceneManager::SetVariantChooser to pick from at each load.
    static bool UseBuildList(World& world, const std::filesystem::path& dataRoot, const std::string& fallback,
                             std::string& error);
};

}  // namespace engine
