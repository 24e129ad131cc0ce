#pragma once
// DataReader: reads the loader's JSON files (scenes, templates, the build list) and checks every key,
// type, field and value against the type registry. Errors are one line:
// "<file>: <JSON path>: <what was expected>", or "<file>: <line>:<column>: ..." for broken JSON.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/ObjectDesc.h"

namespace engine {

class DataReader {
  public:
    // {"objects": [OBJECT, ...]}
    static bool ReadScene(const std::filesystem::path& file, SceneDesc& scene, std::string& error);
    // {"object": OBJECT}; paths in it resolve from that object.
    static bool ReadTemplate(const std::filesystem::path& file, ObjectDesc& root, std::string& error);
    // {"scenes": ["scenes/menu.json", {"rescue": "scenes/rescue.json", "street": "scenes/street.json"}]}:
    // an entry is a file, or a choice of file by action. Paths are relative to the data root.
    static bool ReadBuildList(const std::filesystem::path& dataRoot, const std::string& action,
                              std::vector<std::filesystem::path>& scenes, std::string& error);
};

}  // namespace engine
