#pragma once
// World: owns every game object, the loaded scene and the persistent scene, the scheduler and the
// runtime systems, and runs the frame. Game code reaches the current world through the free functions
// at the end of this header (Destroy, DontDestroyOnLoad, FindObjectOfType, ...).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneVariants.h"
#include "engine/core/System.h"
#include "engine/time/Scheduler.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code talks to: the most recently constructed one that is still alive.
    static World* Current();

    // A new active root object in the loaded scene (or under `parent`).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

    // Staging, for loaders: objects built here are in no scene and get no callbacks until committed.
    GameObject* CreateStaged(std::string name, Transform* parent = nullptr);
    // Puts staged roots into `scene` (or under `parent`) and wakes them in order.
    void CommitStaged(const std::vector<GameObject*>& roots, Scene* scene, Transform* parent = nullptr);
    // Throws staged objects away without a single callback.
    void DiscardStaged(GameObject* root);

    // Marks for destruction at the end of the frame (after `delay` seconds of game time).
    void Destroy(Object* target, float delay = 0.0f);
    void DontDestroyOnLoad(GameObject* object);

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    // Scene building is supplied by the data loader: fills `roots` with staged objects, or returns false
    // with `error` set (and stages nothing).
    using SceneBuilder =
        std::function<bool(World&, const std::filesystem::path& file, std::vector<GameObject*>& roots, std::string& error)>;
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    void SetBuildList(std::vector<std::filesystem::path> scenes) { buildList_ = std::move(scenes); }
    const std::vector<std::filesystem::path>& buildList() const { return buildList_; }
    // Slots of the build list with several files: every load of such a slot asks its chooser which.
    SceneVariants& sceneVariants() { return sceneVariants_; }
    // Loads now: builds the new scene first; only if that succeeds are the old scene's objects destroyed
    // (all but the persistent ones) and the new ones woken. On failure the old scene runs on.
    bool LoadScene(int buildIndex, std::string* error = nullptr);
    bool LoadSceneFile(const std::filesystem::path& file, int buildIndex, std::string* error = nullptr);
    // Loads at the end of the current frame.
    void RequestLoadScene(int buildIndex) { pendingLoad_ = buildIndex; }
    int pendingLoad() const { return pendingLoad_; }
    // Loads over the coming frames (see AsyncOperation); a later load of either kind replaces it.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // A load is asked for or under way.
    bool loading() const { return pendingLoad_ >= 0 || asyncLoad_ != nullptr; }

    // One frame of `unscaledDeltaTime` seconds.
    void Frame(float unscaledDeltaTime);

    void AddSystem(std::unique_ptr<System> system);
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // The world's system of class T, made on first use: a service's components call this when they
    // wake, so a world has only the services its scene uses.
    template <class T>
    T& EnsureSystem() {
        if (T* t = GetSystem<T>()) return *t;
        auto owned = std::make_unique<T>();
        T& t = *owned;
        AddSystem(std::move(owned));
        return t;
    }

    Scheduler& scheduler() { return scheduler_; }

    // Every object of the loaded scene then of the persistent scene, depth first in sibling order.
    void ForEachObject(const std::function<void(GameObject*)>& visit, bool includeInactive = true) const;
    GameObject* FindByPath(const std::string& path) const;  // from a scene root, any active state
    std::size_t ObjectCount() const { return objects_.size(); }

    // Runs `call` as game code: a script error or any other exception ends only this call, with one
    // log line naming the component, the method and what was wrong. Returns false when it threw.
    template <class F>
    static bool Guarded(const Component* component, const char* method, F&& call);
    // For a catch block: logs the exception in flight as Guarded does (once per component, method and
    // message; repeats are counted, not logged).
    static void ReportCurrentException(const Component* component, const char* method);
    // Errors remembered so each is logged once; those of destroyed components are forgotten as the
    // table grows, so it stays within about twice what live components have raised (and 256).
    static std::size_t ReportedErrorCount();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Wake(Component* component);              // Awake + OnEnable if due
    void EnableComponent(Component* component);   // OnEnable and start queueing
    void DisableComponent(Component* component);  // OnDisable
    void QueueStart(Component* component);
    void RunStarts();
    void FixedSteps();
    void RunDestruction();
    void DestroyNow(GameObject* object, bool callbacks);
    void DestroyComponentNow(Component* component, bool callbacks);
    void AddRoot(Scene* scene, Transform* t, int index = -1);
    void RemoveRoot(Transform* t);
    void SetSceneRecursive(GameObject* object, Scene* scene);
    void SetHierarchyActive(GameObject* object, bool active);
    void UpdateActiveInHierarchy(GameObject* object);  // after its activeSelf or its parent changed
    void ClearScene(Scene& scene, bool callbacks = true);
    // Replaces the loaded scene by the staged `roots`, keeping the persistent objects, and wakes them.
    void ActivateScene(const std::vector<GameObject*>& roots, const std::filesystem::path& file, int buildIndex);
    void AdvanceAsyncLoad();
    void CancelAsyncLoad(const std::string& why);
    template <class F>
    void ForEachSystem(F&& call);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    // Woken components that override a per-frame callback, one list per FrameCallback, in wake order.
    // Destroyed components leave null holes, compacted at the end of a frame once they pile up.
    struct CallList {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };
    CallList calls_[4];
    template <class F>
    void CallEach(FrameCallback which, const char* method, F&& call);
    void Unlist(Component* c);
    std::vector<Component*> pendingStart_;
    struct PendingDestroy {
        ObjectHandle target;
        double at;
    };
    std::vector<PendingDestroy> delayedDestroy_;
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<std::unique_ptr<System>> systems_;
    Scheduler scheduler_;
    SceneBuilder sceneBuilder_;
    std::vector<std::filesystem::path> buildList_;
    SceneVariants sceneVariants_;
    int pendingLoad_ = -1;
    std::shared_ptr<AsyncOperation> asyncLoad_;
    std::vector<GameObject*> asyncRoots_;  // staged, waiting for activation
    std::filesystem::path asyncFile_;      // the file they were built from
    double fixedAccumulator_ = 0.0;
    World* previous_ = nullptr;
    bool tearingDown_ = false;
    bool inFrame_ = false;
};

template <class F>
bool World::Guarded(const Component* component, const char* method, F&& call) {
    try {
        call();
        return true;
    } catch (...) {
        ReportCurrentException(component, method);
        return false;
    }
}

// ---- the object API game code uses ----

void Destroy(Object* target, float delay = 0.0f);
template <class T>
void Destroy(const Ref<T>& target, float delay = 0.0f) {
    Destroy(target.get(), delay);
}
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    World::Current()->ForEachObject(
        [&](GameObject* go) {
            if (!found && go->activeInHierarchy()) found = go->GetComponent<T>();
        },
        false);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    World::Current()->ForEachObject(
        [&](GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        },
        false);
    return out;
}

}  // namespace engine
