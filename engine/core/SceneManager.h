#pragma once
// SceneManager: what game code calls to change scenes. Scenes are numbered by the build list (0 the
// menu, 1 the action scene). A load asked for during a frame happens at the end of that frame, after
// destruction, so no callback ever runs on a half-torn scene.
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
};

}  // namespace engine
