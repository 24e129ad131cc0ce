#pragma once
// AsyncOperation: a scene load that runs over several frames (SceneManager::LoadSceneAsync), so a loading
// panel can show its progress. Progress rises 0 → 0.9 while the new scene is read and built out of sight,
// waits at 0.9 while allowSceneActivation is false, and reaches 1 (isDone) once the new scene is in place.
#include <string>

namespace engine {

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Set when the scene could not be built (the old scene runs on; `error` says why) or another load
    // took its place.
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    // While false the built scene waits at progress 0.9 instead of replacing the current one.
    bool allowSceneActivation = true;
    int buildIndex() const { return buildIndex_; }

private:
    friend class World;
    enum class Stage { Requested, Building, Ready };
    Stage stage_ = Stage::Requested;
    int buildIndex_ = -1;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
};

}  // namespace engine
