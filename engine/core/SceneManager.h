#pragma once
// SceneManager: what game code calls to change scenes. Scenes are numbered by the build list (0 the
// menu, 1 the action scene). A load asked for during a frame happens at the end of that frame, after
// destruction, so no callback ever runs on a half-torn scene.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Scene;

class SceneManager {
public:
    // Loads scene `buildIndex` (at the end of the current frame, or now between frames). A scene that
    // fails to build leaves the current one running and logs one line saying why.
    static void LoadScene(int buildIndex);
    // Loads over the coming frames; the operation reports progress and when the scene is in place.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene& GetActiveScene();
    static int sceneCountInBuildSettings();

    // A slot with several scene files by name (build.json {"rescue": ..., "street": ...}) loads the one
    // `chooser` names, asked at each load of the slot: the game decides, the engine only asks. An empty
    // chooser goes back to the build list's own entry.
    static void SetVariantChooser(int buildIndex, std::function<std::string()> chooser);
    // The variant a load of `buildIndex` would read now; "" for a slot without a chooser.
    static std::string VariantToLoad(int buildIndex);
};

}  // namespace engine
