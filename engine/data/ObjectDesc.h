#pragma once
// ObjectDesc: a scene or template file after reading and checking, before any object exists. Every key,
// type, field name and plain value has been checked; only references (which need the built objects) and
// templates still being read are left for build time. One description is built many times (a template once
// per spawn), so it holds no world object. Fields are kept by name, not by FieldInfo pointer: a class that is
// registered again (a new test world) rebuilds its field table.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/reflect/Value.h"

namespace engine {

class JsonTemplate;
class Object;
class TypeInfo;

// A field value: ready, or still to be resolved when the objects are built.
struct ValueDesc {
    enum class Kind {
        Ready,      // `ready` holds the value
        Reference,  // `text` is a reference path ("Canvas/Score", "#id", "/Barrel" in templates)
        Asset,      // `text` names an asset of type `assetType` that was still being read when this value
                    // was (a template whose field names itself, directly or through another template)
        List,       // `items`, at least one of them not ready
        Record,     // `items` named by `members`, at least one of them not ready
    };
    Kind kind = Kind::Ready;
    Value ready;
    std::string text;
    std::string assetType;
    // For references: the object or component of the wanted class that a found object stands for.
    Object* (*adapt)(Object*) = nullptr;
    std::string wanted;  // the wanted class, for messages
    std::vector<ValueDesc> items;
    std::vector<std::string> members;  // for records: the member each item sets, in the file's order
    std::string where;  // "<file>: <JSON path>" of this value, for build-time errors
};

struct FieldDesc {
    std::string name;
    ValueDesc value;
};

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    // On a template instance's root or in an override: which component of this type on that object it
    // overrides. `ordinal` counts the entries of this type before it in the list (0 = the first), and a
    // missing one is added; an explicit `index` picks that component of the copy instead and must name one.
    int ordinal = 0;
    std::optional<int> index;
    std::string indexWhere;       // "<file>: <JSON path>" of "index", when given
    std::optional<bool> enabled;  // unset: true on a new component, unchanged on an overridden one
    std::vector<FieldDesc> fields;
};

struct OverrideDesc;
struct RemoveDesc;

struct ObjectDesc {
    // Set for an instance of a template: the other members change the copy. Paths in `overrides` and
    // `removes` name objects of the copy as its template builds it; they are resolved first, then the
    // overrides applied, then the removed subtrees thrown away, then this object's own values set on the
    // copy's root and its `children` added.
    std::shared_ptr<const JsonTemplate> base;
    std::optional<std::string> name;  // always set unless `base` is
    std::optional<std::string> tag;
    std::optional<bool> active;
    std::optional<int> layer;
    std::optional<Vector3> position;  // local, metres
    std::optional<Vector3> rotation;  // local Euler angles, degrees
    std::optional<Vector3> scale;
    std::string id;  // empty for none; unique within its file
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;     // on an instance: added after the template's own children
    std::vector<OverrideDesc> overrides;  // only with `base`
    std::vector<RemoveDesc> removes;      // only with `base`
    std::string where;                    // "<file>: <JSON path>" of the object
};

// A path inside a template copy, relative to its root: "Body/Hands" is {"Body", "Hands"}, never empty.
struct CopyPath {
    std::string text;  // as written
    std::vector<std::string> names;
};

// "overrides": {"Body/Hands": {...}}: values for one object inside the copy, as an ObjectDesc without
// `base`, `overrides` or `removes` (and `name` optional). Its `children` are added under that object.
struct OverrideDesc {
    CopyPath path;
    ObjectDesc values;  // values.where is "<file>: <JSON path>" of the override
};

// "remove": ["Body/Carry"]: an object of the copy thrown away with its subtree.
struct RemoveDesc {
    CopyPath path;
    std::string where;  // "<file>: <JSON path>" of the entry
};

// A scene file: its root objects in order.
struct SceneDesc {
    std::string file;  // as named in messages
    std::vector<ObjectDesc> roots;
};

}  // namespace engine
