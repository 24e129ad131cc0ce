#pragma once
// Value: a dynamically typed field value, used wherever fields and method arguments are handled by name
// (scene loading, delayed calls, animation events, button bindings, the console).
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class Object;

// A named shared resource (template, audio clip, controller, ...) held by a field.
struct AssetValue {
    std::string type;  // registered asset type name, e.g. "Template"
    std::string name;  // name it was loaded by; empty for none
    std::shared_ptr<const void> data;
    bool operator==(const AssetValue& o) const { return type == o.type && data == o.data; }
};

class Value {
public:
    enum class Kind { Null, Bool, Int, Float, String, Vector2, Vector3, Color, Object, Asset, List, Record };
    using ListType = std::vector<Value>;
    // A record: named members (a button binding, a tween, a settings block); a reflected struct lists them
    // in declaration order.
    using RecordType = std::vector<std::pair<std::string, Value>>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : v_(v) {}
    Value(int v) : v_(v) {}
    Value(float v) : v_(static_cast<double>(v)) {}
    Value(double v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(Vector2 v) : v_(v) {}
    Value(Vector3 v) : v_(v) {}
    Value(Color v) : v_(v) {}
    Value(ObjectHandle v) : v_(v) {}
    Value(AssetValue v) : v_(std::move(v)) {}
    Value(ListType v) : v_(std::move(v)) {}
    Value(RecordType v) : v_(std::move(v)) {}
    static Value FromObject(const Object* object);

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }

    bool asBool() const { return std::get<bool>(v_); }
    int asInt() const { return std::get<int>(v_); }
    double asFloat() const { return kind() == Kind::Int ? std::get<int>(v_) : std::get<double>(v_); }
    const std::string& asString() const { return std::get<std::string>(v_); }
    Vector2 asVector2() const { return std::get<Vector2>(v_); }
    Vector3 asVector3() const { return std::get<Vector3>(v_); }
    Color asColor() const { return std::get<Color>(v_); }
    ObjectHandle asHandle() const { return std::get<ObjectHandle>(v_); }
    Object* asObject() const { return ObjectRegistry::Resolve(asHandle()); }
    const AssetValue& asAsset() const { return std::get<AssetValue>(v_); }
    const ListType& asList() const { return std::get<ListType>(v_); }
    const RecordType& asRecord() const { return std::get<RecordType>(v_); }
    // A record's member by name, or null (also when this is no record).
    const Value* Member(const std::string& name) const;

    // For messages and the console: 5, 1.5, "text", (1, 2, 3), true, null, an object's path, [a, b],
    // {method: "Main_Menu", argument: 3}.
    std::string ToString() const;
    static const char* KindName(Kind kind);

    bool operator==(const Value& o) const;

private:
    std::variant<std::monostate, bool, int, double, std::string, Vector2, Vector3, Color, ObjectHandle, AssetValue,
                 ListType, RecordType>
        v_;
};

}  // namespace engine
