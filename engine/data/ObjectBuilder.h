#pragma once
// ObjectBuilder: turns checked descriptions into staged objects (World::CreateStaged): objects, components
// and plain field values first, then, once every object of the file exists, the references (so they may point
// forward). Each template instance gets its own scope: its paths and ids resolve inside the copy. On any
// error everything built so far is discarded; nothing staged is left behind.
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
        Component* component;
        std::string field;
        const ValueDesc* value;
        const Scope* scope;
        bool dropped = false;  // a later value (an instance's override) replaced it
    };

    Scope& NewScope();
    GameObject* BuildObject(const ObjectDesc& desc, Transform* parent, Scope& scope);
    void SetField(Component* component, const FieldDesc& field, const Scope& scope);
    void ResolvePending();
    Value Resolve(const ValueDesc& value, const Scope& scope, bool& skip);
    GameObject* Find(const ValueDesc& value, const Scope& scope);
    void DiscardAll();

    World& world_;
    Mode mode_;
    std::vector<GameObject*> tops_;  // staged objects with no parent, in order: a scene's roots
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<Pending> pending_;
    std::unordered_map<const Component*, std::vector<std::size_t>> pendingOf_;
};

}  // namespace engine
