/*
 * Turns a controller name or file path into a shared handle: names go through the asset registry,
 * whose loader here finds the file and parses it, while paths go straight to the parser.
 */
#include "engine/anim/AnimatorController.h"

#include <system_error>

#include "engine/anim/ControllerData.h"
#include "engine/anim/ControllerReader.h"
#include "engine/data/DataLibrary.h"
#include "engine/reflect/AssetRegistry.h"

namespace engine {
namespace fs = std::filesystem;

// An empty handle gives "", so ToAsset can call this without a check.
std::string AnimatorController::name() const {
    return data_ ? data_->name : std::string();
}

AnimatorController AnimatorController::Load(const std::string& name, std::string& error) {
    AssetValue asset = AssetRegistry::Load(kAssetType, name, error);
    if (!asset.data) return AnimatorController();
    // FromAsset's cast is unchecked; it relies on kAssetType data being a ControllerData.
    return FromAsset(asset);
}

AnimatorController AnimatorController::LoadFile(const fs::path& file, std::string& error) {
    return AnimatorController(ControllerReader::Read(file, error));
}

std::shared_ptr<const void> AnimatorController::LoadAsset(const std::string& name, std::string& error) {
    // Controller names are plain file names, like template names: none reaches outside <root>/anim.
    fs::path file;
    // The extension is appended, not replaced: "hero.v2" gives anim/hero.v2.json.
    if (!DataLibrary::FindAssetFile("animator controller", name, fs::path("anim") / (name + ".json"), file, error))
        return nullptr;
    return ControllerReader::Read(file, error);
}

}  // namespace engine
