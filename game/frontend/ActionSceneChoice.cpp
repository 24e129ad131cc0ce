/*
 * Keeps the menu's mode in the preferences and gives the scene manager a callback that works out
 * the variant name at each load.
 */
#include "game/frontend/ActionSceneChoice.h"

#include "engine/core/SceneManager.h"
#include "engine/store/Prefs.h"

namespace {
constexpr int kActionScene = 1;
constexpr int kEndlessRun = 1;  // "endless": 1 endless, 2 (or absent) a numbered level
}  // namespace

std::string ActionSceneChoice::StoredMode() {
    return engine::Prefs::GetString(kKey) == kStreet ? kStreet : kRescue;
}

void ActionSceneChoice::StoreMode(const std::string& mode) {
    engine::Prefs::SetString(kKey, mode);
}

std::string ActionSceneChoice::Resolve(const std::string& forced) {
    if (!forced.empty()) return forced;
    if (engine::Prefs::GetInt("endless") == kEndlessRun) return kStreet;
    return StoredMode();
}

void ActionSceneChoice::Install(const std::string& forced) {
    // The lambda holds its own copy of `forced`, so the caller's string need not outlive this
    // call.
    engine::SceneManager::SetVariantChooser(kActionScene, [forced] { return Resolve(forced); });
}
