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
    // On a template instance: which component of this type on the template's root it overrides (0 = the
    // first); a missing one is added.
    int ordinal = 0;
    std::optional<bool> enabled;  // unset: true on a new component, unchanged on an overridden one
    std::vector<FieldDesc> fields;
};

struct ObjectDesc {
    // Set for an instance of a template: the other members override the template's root.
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
    std::vector<ObjectDesc> children;  // on an instance: added after the template's own children
    std::string where;                 // "<file>: <JSON path>" of the object
};

// A scene file: its root objects in order.
struct SceneDesc {
    std::string file;  // as named in messages
    std::vector<ObjectDesc> roots;
};

}  // namespace engine
