#pragma once
// DataReader: reads the loader's JSON files (scenes, templates, the build list) and checks every key,
// type, field and value against the type registry. Errors are one line:
// "<file>: <JSON path>: <what was expected>", or "<file>: <line>:<column>: ..." for broken JSON.
//
// OBJECT: {"name", "tag", "active", "layer", "id", "transform": {"position", "rotation", "scale"},
// "components": [{"type", "enabled", "fields": {...}}], "children": [OBJECT, ...]}. With "template": "Name"
// it is an instance, a copy of that template: "name" is optional, the other keys change the copy's root
// (the n-th component entry of a type overrides the n-th component of that type, and a missing one is
// added; "index": k, allowed only here and in overrides, picks the k-th, which must exist), "children"
// are added after the template's own, and two more keys change the copy inside:
//   "overrides": {"Body/Hands/FistL": {the keys of a plain OBJECT, all optional}, ...}
//   "remove": ["Body/Carry", ...]
// Their paths go from the copy's root down and name the copy as its template builds it; those of "remove"
// may not repeat or lie inside one another, and no override may lie in a removed subtree. Whether a path
// names an object is known once the copy is built (ObjectBuilder).
#include <filesystem>
#include <string>
#include <utility>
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
    // ReadBuildSlots gives every entry's files by name (a plain file under the name ""), absolute;
    // ReadBuildList picks the file of `action` from each choice.
    using BuildSlot = std::vector<std::pair<std::string, std::filesystem::path>>;
    static bool ReadBuildSlots(const std::filesystem::path& dataRoot, std::vector<BuildSlot>& slots,
                               std::string& error);
    static bool ReadBuildList(const std::filesystem::path& dataRoot, const std::string& action,
                              std::vector<std::filesystem::path>& scenes, std::string& error);
};

}  // namespace engine
