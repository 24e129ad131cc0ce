/*
 * Builds a game object around its transform, attaches further components and answers look-ups by
 * name, path, tag and type name. The object owns its components, and each is fully linked to it
 * before the world may wake it. The static searches run on the current world and return null or an
 * empty list when there is none.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

GameObject::GameObject(World* world, std::string name) : name_(std::move(name)), world_(world) {
    auto t = std::make_unique<Transform>();
    // The transform does not pass through AttachComponent, so its links are filled in by hand.
    t->gameObject_ = this;
    t->type_ = TypeRegistry::Of<Transform>();
    t->awoken_ = true;  // transforms have no lifecycle of their own
    // A plain pointer to an object that components_ owns; it stays valid when the vector grows,
    // since only the unique_ptr moves.
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order; the transform (first) last.
    while (!components_.empty()) components_.pop_back();
}

int GameObject::ChildCount() const { return transform_->childCount(); }
GameObject* GameObject::ChildAt(int index) const { return transform_->GetChild(index)->gameObject(); }
GameObject* GameObject::ParentObject() const {
    return transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Only this object's own flag changed; the world works out what that means for the hierarchy.
    world_->UpdateActiveInHierarchy(this);
}

std::string GameObject::Path() const {
    std::string path = name_;
    // Walks upward and prepends: "Resume" becomes "PausePanel/Resume", then
    // "Canvas/PausePanel/Resume".
    for (Transform* p = transform_->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
    return path;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo* type,
                                 std::uint8_t callbacks) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->type_ = type;
    c->callbacks_ = callbacks;
    components_.push_back(std::move(component));
    // Must come after the fields above, because Awake may already use them. On a staged or
    // inactive object the component is stored without being woken.
    if (scene_ && activeInHierarchy_) world_->Wake(c);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.factory) return nullptr;
    auto c = type.factory();
    Component* raw = c.get();
    AttachComponent(std::move(c), &type, type.frameCallbacks);
    return raw;
}

Component* GameObject::GetComponentByTypeName(const std::string& typeName) const {
    const TypeInfo* wanted = TypeRegistry::Find(typeName);
    for (auto& c : components_) {
        // A registered name also matches derived types through IsA, so asking for a base finds the
        // first component derived from it. An unregistered name has to equal TypeName() exactly.
        if (wanted ? (c->type() && c->type()->IsA(wanted)) : c->TypeName() == typeName) return c.get();
    }
    return nullptr;
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    World* w = World::Current();
    if (!w) return nullptr;
    if (nameOrPath.find('/') != std::string::npos) {
        GameObject* go = w->FindByPath(nameOrPath);
        // The path look-up can return an inactive object; filtering here gives both forms of Find
        // the same rule.
        return go && go->activeInHierarchy() ? go : nullptr;
    }
    GameObject* found = nullptr;
    w->ForEachObject(
        [&](GameObject* go) {
            // The callback cannot stop the walk, so the found check is what keeps the first match
            // instead of the last.
            if (!found && go->name_ == nameOrPath) found = go;
        },
        false);
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    World* w = World::Current();
    if (!w) return nullptr;
    GameObject* found = nullptr;
    w->ForEachObject(
        [&](GameObject* go) {
            if (!found && go->tag_ == tag) found = go;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    if (World* w = World::Current())
        w->ForEachObject(
            [&](GameObject* go) {
                if (go->tag_ == tag) out.push_back(go);
            },
            false);
    return out;
}

}  // namespace engine
