/*
 * Forwards scene requests to whatever World::Current() returns at the time of the call, so nothing
 * is stored here and a current world must exist first.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

void SceneManager::LoadScene(int buildIndex) {
    std::string error;
    // A failure ends here as a log line: the method returns nothing, so the caller must look at
    // the active scene to learn whether the load took effect.
    if (!World::Current()->LoadScene(buildIndex, &error)) Log::Error("cannot load scene " + std::to_string(buildIndex) + ": " + error);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return World::Current()->LoadSceneAsync(buildIndex);
}

Scene& SceneManager::GetActiveScene() { return World::Current()->activeScene(); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(World::Current()->buildList().size()); }

void SceneManager::SetVariantChooser(int buildIndex, std::function<std::string()> chooser) {
    World::Current()->sceneVariants().SetChooser(buildIndex, std::move(chooser));
}

std::string SceneManager::VariantToLoad(int buildIndex) {
    return World::Current()->sceneVariants().Chosen(buildIndex);
}

}  // namespace engine
