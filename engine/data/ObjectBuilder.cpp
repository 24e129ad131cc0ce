/*
 * Builds a tree of staged objects in two stages that meet in `pending_`. BuildObject and
 * BuildInstance recurse over the descriptions, and ApplyValues fills each object, calling
 * SetField, which sets a ready value at once and queues the others. ResolvePending then empties
 * the queue when the tree is whole. Each queued value carries the scope its paths resolve in, and
 * values belonging to a template copy have their references looked up by LookUpPending before the
 * instance changes that copy. Errors are thrown from any depth and caught in BuildScene or
 * BuildTemplate, which discard the staged objects.
 */
#include "engine/data/ObjectBuilder.h"

#include <iterator>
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

// `via` comes last, so a message reads "<where>: no object at path 'X' in template 'T' (in the
// copy of 'T' at <where>)": first the place that is wrong, then the instance that led there.
[[noreturn]] void Fail(const std::string& where, const std::string& what, const std::string& via = {}) {
    throw BuildError(where + ": " + what + via);
}

// Among the first `limit` components of `go`.
Component* NthOfType(GameObject* go, const TypeInfo* type, int ordinal, std::size_t limit) {
    // `limit` must not exceed the number of components. The type test is exact, so a derived type
    // does not count. `ordinal` drops only on a match: with components A, B, A and ordinal 1, the
    // first A takes it to 0, B leaves it alone and the second A is returned. A negative ordinal
    // matches nothing and gives null.
    const auto& all = go->components();
    for (std::size_t i = 0; i < limit; ++i)
        if (all[i]->type() == type && ordinal-- == 0) return all[i].get();
    return nullptr;
}

int CountOfType(GameObject* go, const TypeInfo* type, std::size_t limit) {
    int n = 0;
    for (std::size_t i = 0; i < limit; ++i) n += go->components()[i]->type() == type ? 1 : 0;
    return n;
}
}  // namespace

ObjectBuilder::ObjectBuilder(World& world, Mode mode) : world_(world), mode_(mode) {}
ObjectBuilder::~ObjectBuilder() = default;

ObjectBuilder::Scope& ObjectBuilder::NewScope() {
    // Scopes live on the heap because pending values and the callers up the recursion hold their
    // addresses while nested instances make this vector grow.
    scopes_.push_back(std::make_unique<Scope>());
    return *scopes_.back();
}

bool ObjectBuilder::BuildScene(const SceneDesc& scene, std::vector<GameObject*>& roots, std::string& error) {
    try {
        Scope& scope = NewScope();
        // The scope points at the live list, which is still empty here. By the time ResolvePending
        // reads it every root is in it, so a reference may name a root that comes later in the
        // file.
        scope.sceneRoots = &tops_;
        for (const ObjectDesc& desc : scene.roots) BuildObject(desc, nullptr, scope);
        ResolvePending();
    } catch (const std::exception& e) {
        error = e.what();
        DiscardAll();
        return false;
    }
    // `roots` is touched only after everything has resolved, so a failed build leaves the caller's
    // list as it was.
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
        // The caller takes over the root here. Left in `tops_`, it would be discarded by a later
        // failure of the same builder.
        tops_.clear();
        return root;
    } catch (const std::exception& e) {
        error = e.what();
        DiscardAll();
        return nullptr;
    }
}

void ObjectBuilder::DiscardAll() {
    // Only parentless objects are listed, since the rest hang below them. The queues are emptied
    // as well because they point at components that are now gone.
    for (GameObject* top : tops_) world_.DiscardStaged(top);
    tops_.clear();
    pending_.clear();
    pendingOf_.clear();
    found_.clear();
}

GameObject* ObjectBuilder::BuildObject(const ObjectDesc& desc, Transform* parent, Scope& scope) {
    if (desc.base) return BuildInstance(desc, parent, scope);
    GameObject* go = world_.CreateStaged(*desc.name, parent);
    // Listed before its values are applied, so that an error while applying them still finds the
    // object in DiscardAll.
    if (!parent) tops_.push_back(go);
    // The root is the first object built in a template's scope; its children come later and find
    // `templateRoot` already set.
    if (scope.isTemplate && !scope.templateRoot) scope.templateRoot = go;
    ApplyValues(desc, go, scope);
    return go;
}

GameObject* ObjectBuilder::BuildInstance(const ObjectDesc& desc, Transform* parent, Scope& scope) {
    const JsonTemplate& base = *desc.base;
    // These two marks are taken before the copy adds anything. Whatever lies past them in
    // `scopes_` and `pending_` came from the copy or from this instance's changes to it, which is
    // the range RemoveSubtrees searches.
    const std::size_t firstScope = scopes_.size();
    const std::size_t firstPending = pending_.size();
    Scope& inner = NewScope();
    inner.isTemplate = true;
    inner.templateName = base.name();
    inner.via = " (in the copy of '" + base.name() + "' at " + desc.where + ")";
    // The template's root may itself be an instance, and then this recurses with `inner` as the
    // outer scope. A copy without a parent is put in `tops_` by the innermost BuildObject, so it
    // is not added again here.
    GameObject* go = BuildObject(base.root(), parent, inner);
    // The copy is whole: its paths name what its template shows, whatever this instance renames or adds.
    LookUpPending(firstPending);
    // When a template's root is an instance of another template, the one object is the root of
    // both scopes.
    if (scope.isTemplate && !scope.templateRoot) scope.templateRoot = go;

    if (!desc.overrides.empty() || !desc.removes.empty()) {
        // Every path first, on the copy as it was built, so that no change here moves another's target.
        std::vector<GameObject*> targets;
        targets.reserve(desc.overrides.size());
        // For example, an override of "Body" may rename it to "Torso" while a remove names
        // "Body/Carry": both are found, because no name has changed yet.
        for (const OverrideDesc& o : desc.overrides)
            targets.push_back(FindInCopy(go, o.path, o.values.where, base, scope));
        std::vector<GameObject*> removed;
        removed.reserve(desc.removes.size());
        for (const RemoveDesc& r : desc.removes)
            removed.push_back(FindInCopy(go, r.path, r.where, base, scope));
        for (std::size_t i = 0; i < desc.overrides.size(); ++i) {
            const OverrideDesc& o = desc.overrides[i];
            if (o.values.name) targets[i]->SetName(*o.values.name);
            // Uses the outer `scope`, not `inner`: ids and references written in an override
            // belong to the file that holds the instance.
            ApplyValues(o.values, targets[i], scope, &base, &o.path);
        }
        // Runs after the overrides, so that a value an override has just queued on a removed
        // object is dropped along with it.
        if (!removed.empty()) RemoveSubtrees(removed, firstScope, firstPending);
    }
    if (desc.name) go->SetName(*desc.name);
    ApplyValues(desc, go, scope, &base);
    return go;
}

// Serves new objects and copies alike: an unset optional leaves what the object already has.
// Without `copyOf` each listed component is added; with it, a matching component of the copy is
// changed instead.
void ObjectBuilder::ApplyValues(const ObjectDesc& desc, GameObject* go, Scope& scope,
                                const JsonTemplate* copyOf, const CopyPath* at) {
    if (desc.tag) go->SetTag(*desc.tag);
    if (desc.active) go->SetActive(*desc.active);  // staged: only the flag changes, nothing wakes
    if (desc.layer) go->layer = *desc.layer;
    Transform* t = go->transform();
    if (desc.position) t->SetLocalPosition(*desc.position);
    if (desc.rotation) t->SetLocalRotation(Quaternion::Euler(*desc.rotation));
    if (desc.scale) t->SetLocalScale(*desc.scale);
    if (!desc.id.empty()) scope.ids[desc.id] = go;

    // Components this list adds go after the copy's own, so an index counts the copy's alone.
    const std::size_t own = go->components().size();
    for (const ComponentDesc& cs : desc.components) {
        Component* c = nullptr;
        if (copyOf) {
            // If the copy has two components of a type and the list has three entries for it,
            // ordinals 0 and 1 change the existing ones and ordinal 2 finds none, so a third is
            // added below. An explicit index of 2 is an error instead.
            c = NthOfType(go, cs.type, cs.index.value_or(cs.ordinal), own);
            if (!c && cs.index) {
                const int count = CountOfType(go, cs.type, own);
                Fail(cs.indexWhere,
                     "index " + std::to_string(*cs.index) + " names no " + cs.type->name + " on " +
                         (at ? "'" + at->text + "' in" : "the root of") + " the copy of '" + copyOf->name() +
                         "' (it has " + (count == 0 ? std::string("none") : std::to_string(count)) + ")",
                     scope.via);
            }
        }
        if (!c) c = go->AddComponent(*cs.type);
        if (!c) Fail(desc.where, "cannot add a " + cs.type->name);
        if (cs.enabled) c->enabled = *cs.enabled;
        for (const FieldDesc& f : cs.fields) SetField(c, f, scope);
    }
    for (const ObjectDesc& child : desc.children) BuildObject(child, t, scope);
}

GameObject* ObjectBuilder::FindInCopy(GameObject* root, const CopyPath& path, const std::string& where,
                                      const JsonTemplate& copyOf, const Scope& scope) {
    Transform* at = root->transform();
    // Walks down one name at a time among direct children. Where siblings share a name the first
    // one is taken, with no going back to try the next.
    for (std::size_t i = 0; i < path.names.size(); ++i) {
        const std::string& name = path.names[i];
        Transform* next = nullptr;
        for (Transform* c : at->children())
            if (c->gameObject()->name() == name) {
                next = c;
                break;
            }
        if (!next) {
            // Names the part of the path that did match: if "Body/Hands/Left" fails at "Left", `i`
            // is 2 and this becomes 'Body/Hands'.
            std::string under = "the root";
            if (i > 0) {
                under = "'" + path.names[0];
                for (std::size_t k = 1; k < i; ++k) under += "/" + path.names[k];
                under += "'";
            }
            std::string children;
            for (Transform* c : at->children())
                children += (children.empty() ? "" : ", ") + c->gameObject()->name();
            Fail(where,
                 "no child '" + name + "' under " + under + " in the copy of '" + copyOf.name() + "' (" +
                     (children.empty() ? "it has no children" : "its children: " + children) + ")",
                 scope.via);
        }
        at = next;
    }
    return at->gameObject();
}

void ObjectBuilder::RemoveSubtrees(const std::vector<GameObject*>& removed, std::size_t firstScope,
                                   std::size_t firstPending) {
    auto gone = [&](const GameObject* go) {
        for (const GameObject* r : removed)
            if (go->transform()->IsChildOf(r->transform())) return true;
        return false;
    };
    // Only this copy's objects can lie in it: their scopes and pending values came after the instance's.
    for (std::size_t i = firstPending; i < pending_.size(); ++i) {
        Pending& p = pending_[i];
        if (p.component && gone(p.component->gameObject())) {
            // The map is keyed by address, so an entry left behind could be taken for that of a
            // new component allocated at the same place.
            pendingOf_.erase(p.component);
            p.component = nullptr;
            p.dropped = true;
        }
        if (p.dropped || !p.lookedUp) continue;
        // A reference left pointing into the removed subtree fails when resolved, unless a later value
        // replaces it.
        for (std::size_t k = p.foundBegin; k < p.foundBegin + p.foundCount; ++k)
            if (found_[k].object && gone(found_[k].object)) found_[k].object = nullptr;
    }
    for (std::size_t i = firstScope; i < scopes_.size(); ++i) {
        Scope& s = *scopes_[i];
        for (auto it = s.ids.begin(); it != s.ids.end();)
            it = gone(it->second) ? s.ids.erase(it) : std::next(it);
        if (s.templateRoot && gone(s.templateRoot)) s.templateRoot = nullptr;
    }
    // Comes last because the tests above still walk the transforms of these objects.
    for (GameObject* r : removed) world_.DiscardStaged(r);
}

void ObjectBuilder::SetField(Component* component, const FieldDesc& field, const Scope& scope) {
    const FieldInfo* info = component->type()->FindField(field.name);
    if (!info) Fail(field.value.where, "unknown field '" + field.name + "' on " + component->type()->name);
    // An instance's value replaces whatever its template left to resolve for this field.
    if (auto it = pendingOf_.find(component); it != pendingOf_.end())
        for (std::size_t i : it->second)
            if (pending_[i].field == field.name) pending_[i].dropped = true;
    // A ready value is set right away. This is why the older entries had to be dropped first:
    // ResolvePending runs later and would write the template's value over this one.
    if (field.value.kind == ValueDesc::Kind::Ready) {
        std::string error;
        if (!info->set(component, field.value.ready, error)) Fail(field.value.where, error, scope.via);
        return;
    }
    // Holds an index rather than a pointer, as `pending_` may reallocate. Entries are marked
    // dropped and not erased, which keeps these indices valid until the whole queue is cleared.
    pendingOf_[component].push_back(pending_.size());
    pending_.push_back({component, field.name, &field.value, &scope});
}

void ObjectBuilder::LookUpPending(std::size_t first) {
    for (std::size_t i = first; i < pending_.size(); ++i) {
        Pending& p = pending_[i];
        // An instance nested in this copy has already looked up its own template's values, and
        // those must keep the objects found then.
        if (p.dropped || p.lookedUp) continue;
        // LookUp only appends to `found_`, so the objects of one value form an unbroken run, even
        // when its references sit in nested lists.
        p.foundBegin = found_.size();
        LookUp(*p.value, *p.scope);
        p.foundCount = found_.size() - p.foundBegin;
        p.lookedUp = true;
    }
}

// In the order Resolve walks the value.
void ObjectBuilder::LookUp(const ValueDesc& value, const Scope& scope) {
    switch (value.kind) {
        case ValueDesc::Kind::Reference:
            found_.push_back({&value, Find(value, scope)});
            break;
        case ValueDesc::Kind::List:
        case ValueDesc::Kind::Record:
            for (const ValueDesc& item : value.items) LookUp(item, scope);
            break;
        case ValueDesc::Kind::Ready:
        case ValueDesc::Kind::Asset:
            break;
    }
}

void ObjectBuilder::ResolvePending() {
    for (const Pending& p : pending_) {
        if (p.dropped) continue;
        bool skip = false;
        // Null for values written in the outermost file, which Resolve looks up on the spot. The
        // pointer stays valid because nothing is added to `found_` during this pass.
        const Found* found = p.lookedUp ? found_.data() + p.foundBegin : nullptr;
        Value v = Resolve(*p.value, *p.scope, found, skip);
        if (skip) continue;
        const FieldInfo* info = p.component->type()->FindField(p.field);
        if (!info) Fail(p.value->where, "unknown field '" + p.field + "' on " + p.component->type()->name);
        std::string error;
        if (!info->set(p.component, v, error)) Fail(p.value->where, error, p.scope->via);
    }
    pending_.clear();
    pendingOf_.clear();
    found_.clear();
}

// `found` is passed by reference so that nested lists and records advance one shared cursor. The
// walk has to meet references in the same order as LookUp, or objects would go to the wrong items.
Value ObjectBuilder::Resolve(const ValueDesc& value, const Scope& scope, const Found*& found, bool& skip) {
    switch (value.kind) {
        case ValueDesc::Kind::Ready:
            return value.ready;
        case ValueDesc::Kind::Reference: {
            GameObject* go = found ? (found++)->object : Find(value, scope);
            if (!go) Missing(value, scope);  // looked up, then removed
            // Turns the object into what the field wants, such as one of its components; null
            // means that the object has none.
            Object* adapted = value.adapt ? value.adapt(go) : go;
            if (!adapted)
                Fail(value.where, "'" + go->Path() + "' has no " + value.wanted + " component", scope.via);
            return Value::FromObject(adapted);
        }
        case ValueDesc::Kind::Asset: {
            // One such asset anywhere inside a list or record skips the whole field, since each
            // level returns as soon as `skip` is set.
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
                items.push_back(Resolve(item, scope, found, skip));
                if (skip) return Value();
            }
            return items;
        }
        case ValueDesc::Kind::Record: {
            Value::RecordType members;
            for (std::size_t i = 0; i < value.items.size(); ++i) {
                members.emplace_back(value.members[i], Resolve(value.items[i], scope, found, skip));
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
        if (it == scope.ids.end()) Missing(value, scope);
        return it->second;
    }
    // The reader has checked the shape: segments are non-empty, one optional leading '/'.
    std::string rest = path[0] == '/' ? path.substr(1) : path;
    // In a template paths start below the root: "/Barrel" is the root's child Barrel, and "/"
    // alone is the root itself.
    if (scope.isTemplate) {
        if (rest.empty()) return scope.templateRoot;
        if (Transform* t = scope.templateRoot->transform()->Find(rest)) return t->gameObject();
        Missing(value, scope);
    }
    const std::size_t slash = rest.find('/');
    const std::string first = rest.substr(0, slash);
    // In a scene the first segment names a root: "Canvas/Score" looks for Score under a root
    // called Canvas. If several roots share that name, each is tried in order until one has the
    // rest of the path.
    for (GameObject* root : *scope.sceneRoots) {
        if (root->name() != first) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform()->Find(rest.substr(slash + 1))) return t->gameObject();
    }
    Missing(value, scope);
}

// Does not return, which is why Find can end with a call to it and Resolve can use `go` after its
// null check.
void ObjectBuilder::Missing(const ValueDesc& value, const Scope& scope) {
    const std::string& path = value.text;
    if (!path.empty() && path[0] == '#') {
        std::string in = scope.isTemplate ? " in template '" + scope.templateName + "'" : " in this file";
        Fail(value.where, "no object with id '" + path.substr(1) + "'" + in, scope.via);
    }
    if (scope.isTemplate)
        Fail(value.where, "no object at path '" + path + "' in template '" + scope.templateName + "'",
             scope.via);
    Fail(value.where, "no object at path '" + path + "'", scope.via);
}

}  // namespace engine
