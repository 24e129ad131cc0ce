/*
 * Decides which file a scene slot loads by joining two maps keyed by build index, one of named
 * files and one of choosers. The two can be filled in either order, because they meet only in
 * Resolve.
 */
#include "engine/core/SceneVariants.h"

namespace engine {

void SceneVariants::SetFiles(int buildIndex, Files files) {
    if (files.empty())
        files_.erase(buildIndex);
    else
        files_[buildIndex] = std::move(files);
}

// An empty function is erased, not stored, so Chosen and Resolve can call whatever they find
// without testing it.
void SceneVariants::SetChooser(int buildIndex, Chooser chooser) {
    if (chooser)
        choosers_[buildIndex] = std::move(chooser);
    else
        choosers_.erase(buildIndex);
}

std::string SceneVariants::Chosen(int buildIndex) const {
    auto it = choosers_.find(buildIndex);
    return it == choosers_.end() ? std::string() : it->second();
}

bool SceneVariants::Resolve(int buildIndex, const std::filesystem::path& listed, std::filesystem::path& file,
                            std::string& error) const {
    auto files = files_.find(buildIndex);
    auto chooser = choosers_.find(buildIndex);
    if (files == files_.end() || chooser == choosers_.end()) {
        file = listed;
        return true;
    }
    const std::string name = chooser->second();
    std::string names;
    // Names collect as they fail to match: "rescue" then "street" gives "rescue, street" for the
    // error text. With duplicate names the first one wins.
    for (const auto& [variant, path] : files->second) {
        if (variant == name) {
            file = path;
            return true;
        }
        names += (names.empty() ? "" : ", ") + variant;
    }
    error =
        "scene " + std::to_string(buildIndex) + " has no variant '" + name + "' (variants: " + names + ")";
    return false;
}

}  // namespace engine
