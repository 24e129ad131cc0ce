#pragma once
// Scene: the ordered root objects of one loaded scene file. The world also keeps one persistent scene
// for objects kept across loads.
#include <string>
#include <vector>

namespace engine {

class Transform;

class Scene {
public:
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // Index in the build list; -1 for a scene that was not loaded from it (and the persistent scene).
    int buildIndex() const { return buildIndex_; }
    const std::vector<Transform*>& roots() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class World;
    friend class Transform;
    std::string name_;
    std::string path_;
    int buildIndex_ = -1;
    std::vector<Transform*> roots_;
};

}  // namespace engine
