#include "engine/data/ObjectBuilder.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/JsonTemplate.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {
namespace {
// A build error, already one complete line.
class BuildError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what, const std::string& via = {}) {
    throw BuildError(where + ": " + what + via);
}

Component* NthOfType(GameObject* go, const TypeInfo* type, int ordinal) {
    for (const auto& c : go->components())
        if (c->type() == type && ordinal-- == 0) return c.get();
    return nullptr;
}
}  // namespace

ObjectBuilder::ObjectBuilder(World& world, Mode mode) : world_(world), mode_(mode) {}
ObjectBuilder::~ObjectBuilder() = default;

ObjectBuilder::Scope& ObjectBuilder::NewScope() {
    scopes_.push_back(std::make_unique<Scope>());
    return *scopes_.back();
}

bool ObjectBuilder::BuildScene(const SceneDesc& scene, std::vector<GameObject*>& roots, std::string& error) {
    try {
        Scope& scope = NewScope();
        scope.sceneRoots = &tops_;
        for (const ObjectDesc& desc : scene.roots) BuildObject(desc, nullptr, scope);
        ResolvePending();
    } catch (const std::exception& e) {
        error = e.what();
        DiscardAll();
        return false;
    }
    roots.insert(roots.end(), tops_.begin(), tops_.end());
    tops_.clear();
    return true;
}

GameObject* ObjectBuilder::BuildTemplate(const JsonTemplate& source, std::string& error) {
    try {
        Scope& scope = NewScope();
        scope.isTemplate = true;
        scope.templateName = source.name();
        GameObject* root = BuildObject(source.root(), nullptr, scope);
        ResolvePending();
        tops_.clear();
        return root;
    } catch (const std::exception& e) {
        error = e.what();
        DiscardAll();
        return nullptr;
    }
}

void ObjectBuilder::DiscardAll() {
    for (GameObject* top : tops_) world_.DiscardStaged(top);
    tops_.clear();
    pending_.clear();
    pendingOf_.clear();
}

GameObject* ObjectBuilder::BuildObject(const ObjectDesc& desc, Transform* parent, Scope& scope) {
    GameObject* go = nullptr;
    if (desc.base) {
        Scope& inner = NewScope();
        inner.isTemplate = true;
        inner.templateName = desc.base->name();
        inner.via = " (in the copy of '" + desc.base->name() + "' at " + desc.where + ")";
        go = BuildObject(desc.base->root(), parent, inner);
        if (desc.name) go->SetName(*desc.name);
    } else {
        go = world_.CreateStaged(*desc.name, parent);
        if (!parent) tops_.push_back(go);
    }
    if (scope.isTemplate && !scope.templateRoot) scope.templateRoot = go;

    if (desc.tag) go->SetTag(*desc.tag);
    if (desc.active) go->SetActive(*desc.active);  // staged: only the flag changes, nothing wakes
    if (desc.layer) go->layer = *desc.layer;
    Transform* t = go->transform();
    if (desc.position) t->SetLocalPosition(*desc.position);
    if (desc.rotation) t->SetLocalRotation(Quaternion::Euler(*desc.rotation));
    if (desc.scale) t->SetLocalScale(*desc.scale);
    if (!desc.id.empty()) scope.ids[desc.id] = go;

    for (const ComponentDesc& cs : desc.components) {
        Component* c = desc.base ? NthOfType(go, cs.type, cs.ordinal) : nullptr;
        if (!c) c = go->AddComponent(*cs.type);
        if (!c) Fail(desc.where, "cannot add a " + cs.type->name);
        if (cs.enabled) c->enabled = *cs.enabled;
        for (const FieldDesc& f : cs.fields) SetField(c, f, scope);
    }
    for (const ObjectDesc& child : desc.children) BuildObject(child, t, scope);
    return go;
}

void ObjectBuilder::SetField(Component* component, const FieldDesc& field, const Scope& scope) {
    const FieldInfo* info = component->type()->FindField(field.name);
    if (!info) Fail(field.value.where, "unknown field '" + field.name + "' on " + component->type()->name);
    // An instance's value replaces whatever its template left to resolve for this field.
    if (auto it = pendingOf_.find(component); it != pendingOf_.end())
        for (std::size_t i : it->second)
            if (pending_[i].field == field.name) pending_[i].dropped = true;
    if (field.value.kind == ValueDesc::Kind::Ready) {
        std::string error;
        if (!info->set(component, field.value.ready, error)) Fail(field.value.where, error, scope.via);
        return;
    }
    pendingOf_[component].push_back(pending_.size());
    pending_.push_back({component, field.name, &field.value, &scope});
}

void ObjectBuilder::ResolvePending() {
    for (const Pending& p : pending_) {
        if (p.dropped) continue;
        bool skip = false;
        Value v = Resolve(*p.value, *p.scope, skip);
        if (skip) continue;
        const FieldInfo* info = p.component->type()->FindField(p.field);
        if (!info) Fail(p.value->where, "unknown field '" + p.field + "' on " + p.component->type()->name);
        std::string error;
        if (!info->set(p.component, v, error)) Fail(p.value->where, error, p.scope->via);
    }
    pending_.clear();
    pendingOf_.clear();
}

Value ObjectBuilder::Resolve(const ValueDesc& value, const Scope& scope, bool& skip) {
    switch (value.kind) {
        case ValueDesc::Kind::Ready:
            return value.ready;
        case ValueDesc::Kind::Reference: {
            GameObject* go = Find(value, scope);
            Object* adapted = value.adapt ? value.adapt(go) : go;
            if (!adapted)
                Fail(value.where, "'" + go->Path() + "' has no " + value.wanted + " component", scope.via);
            return Value::FromObject(adapted);
        }
        case ValueDesc::Kind::Asset: {
            if (mode_ == Mode::Trial) {
                skip = true;
                return Value();
            }
            std::string error;
            AssetValue asset = AssetRegistry::Load(value.assetType, value.text, error);
            if (!asset.data) Fail(value.where, error, scope.via);
            return asset;
        }
        case ValueDesc::Kind::List: {
            Value::ListType items;
            for (const ValueDesc& item : value.items) {
                items.push_back(Resolve(item, scope, skip));
                if (skip) return Value();
            }
            return items;
        }
        case ValueDesc::Kind::Record: {
            Value::RecordType members;
            for (std::size_t i = 0; i < value.items.size(); ++i) {
                members.emplace_back(value.members[i], Resolve(value.items[i], scope, skip));
                if (skip) return Value();
            }
            return members;
        }
    }
    return Value();
}

GameObject* ObjectBuilder::Find(const ValueDesc& value, const Scope& scope) {
    const std::string& path = value.text;
    if (!path.empty() && path[0] == '#') {
        auto it = scope.ids.find(path.substr(1));
        if (it == scope.ids.end()) {
            std::string in = scope.isTemplate ? " in template '" + scope.templateName + "'" : " in this file";
            Fail(value.where, "no object with id '" + path.substr(1) + "'" + in, scope.via);
        }
        return it->second;
    }
    // The reader has checked the shape: segments are non-empty, one optional leading '/'.
    std::string rest = path[0] == '/' ? path.substr(1) : path;
    if (scope.isTemplate) {
        if (rest.empty()) return scope.templateRoot;
        if (Transform* t = scope.templateRoot->transform()->Find(rest)) return t->gameObject();
        Fail(value.where, "no object at path '" + path + "' in template '" + scope.templateName + "'",
             scope.via);
    }
    const std::size_t slash = rest.find('/');
    const std::string first = rest.substr(0, slash);
    for (GameObject* root : *scope.sceneRoots) {
        if (root->name() != first) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform()->Find(rest.substr(slash + 1))) return t->gameObject();
    }
    Fail(value.where, "no object at path '" + path + "'", scope.via);
}

}  // namespace engine
