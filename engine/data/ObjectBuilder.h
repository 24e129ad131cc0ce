#pragma once
// ObjectBuilder: turns checked descriptions into staged objects (World::CreateStaged): objects, components
// and plain field values first, then, once every object of the file exists, the references (so they may point
// forward). Each template instance gets its own scope: its paths and ids resolve inside the copy, and they
// are looked up as soon as the copy is built, before the instance changes it, so that the template's own
// paths name what its file shows even when an instance renames or adds objects. An instance then changes
// its copy: the objects its "overrides" and "remove" name are found (by path from the copy's root), the
// overrides applied, the removed subtrees thrown away, and its own values set on the copy's root. Values
// written in the instance resolve in the file the instance is written in. On any error everything built so
// far is discarded; nothing staged is left behind.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/ObjectDesc.h"

namespace engine {

class Component;
class GameObject;
class JsonTemplate;
class Transform;
class World;

class ObjectBuilder {
  public:
    enum class Mode {
        Normal,
        // A check build of a template being read: its fields that name templates still being read (itself)
        // are left unset, as those cannot be looked up yet.
        Trial,
    };
    explicit ObjectBuilder(World& world, Mode mode = Mode::Normal);
    ~ObjectBuilder();
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;

    // Appends the scene's staged roots to `roots`, or returns false with `error` set.
    bool BuildScene(const SceneDesc& scene, std::vector<GameObject*>& roots, std::string& error);
    // The staged root of a copy, or null with `error` set.
    GameObject* BuildTemplate(const JsonTemplate& source, std::string& error);

  private:
    // Where the paths and ids of one file resolve: a scene's roots, or one template copy.
    struct Scope {
        const std::vector<GameObject*>* sceneRoots = nullptr;
        GameObject* templateRoot = nullptr;
        bool isTemplate = false;
        std::string templateName;
        std::unordered_map<std::string, GameObject*> ids;
        std::string via;  // " (in the instance at <where>)" for messages about a copy inside another file
    };
    struct Pending {
        Component* component;  // null once its object is removed
        std::string field;
        const ValueDesc* value;
        const Scope* scope;
        bool dropped = false;   // a later value (an instance's override) replaced it, or its object is gone
        bool lookedUp = false;  // its references are found_[foundBegin, foundBegin + foundCount)
        std::size_t foundBegin = 0;
        std::size_t foundCount = 0;
    };
    // The object a reference of a looked-up pending value names, in the order Resolve meets them; null once
    // that object has been removed.
    struct Found {
        const ValueDesc* value;
        GameObject* object;
    };
    Scope& NewScope();
    GameObject* BuildObject(const ObjectDesc& desc, Transform* parent, Scope& scope);
    GameObject* BuildInstance(const ObjectDesc& desc, Transform* parent, Scope& scope);
    // Sets tag, active, layer, transform, id, components and children on `go`. `copyOf` names the template
    // when `go` belongs to its copy (an instance root, or at `at` for an override): its components are then
    // overridden, not added.
    void ApplyValues(const ObjectDesc& desc, GameObject* go, Scope& scope,
                     const JsonTemplate* copyOf = nullptr, const CopyPath* at = nullptr);
    GameObject* FindInCopy(GameObject* root, const CopyPath& path, const std::string& where,
                           const JsonTemplate& copyOf, const Scope& scope);
    void RemoveSubtrees(const std::vector<GameObject*>& removed, std::size_t firstScope,
                        std::size_t firstPending);
    void SetField(Component* component, const FieldDesc& field, const Scope& scope);
    void LookUpPending(std::size_t first);
    void LookUp(const ValueDesc& value, const Scope& scope);
    void ResolvePending();
    // `found` walks the looked-up objects of a pending value, or is null to look its references up now.
    Value Resolve(const ValueDesc& value, const Scope& scope, const Found*& found, bool& skip);
    GameObject* Find(const ValueDesc& value, const Scope& scope);
    [[noreturn]] void Missing(const ValueDesc& value, const Scope& scope);
    void DiscardAll();

    World& world_;
    Mode mode_;
    std::vector<GameObject*> tops_;  // staged objects with no parent, in order: a scene's roots
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<Pending> pending_;
    std::vector<Found> found_;
    std::unordered_map<const Component*, std::vector<std::size_t>> pendingOf_;
};

}  // namespace engine
