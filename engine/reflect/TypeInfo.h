#pragma once
// Runtime description of a registered class: how to make one, its fields and its callable methods.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/reflect/Value.h"

namespace engine {

class Component;
class Object;

struct RecordMemberDesc;

// What a field (or a method argument) holds. Kind Null means any plain value (a binding's argument: null,
// a boolean, a number, a string, a reference or a list of those).
struct TypeDesc {
    Value::Kind kind = Value::Kind::Null;
    std::string name;                          // "int", "float", "string", "Text", "Template", "List<Text>"...
    const std::type_info* objectType = nullptr;  // for object references: the referenced C++ class
    std::shared_ptr<const TypeDesc> element;   // for lists
    // For object references: the object or component of the wanted class that `o` stands for (the object
    // itself, its component of that class, or the object a component sits on), or null.
    Object* (*adapt)(Object* o) = nullptr;
    // For records: the members, in declaration order.
    std::shared_ptr<const std::vector<RecordMemberDesc>> members;
    // For strings that name an enum's values ("outBack"): the names allowed; null for any string.
    std::shared_ptr<const std::vector<std::string>> choices;
};

struct RecordMemberDesc {
    std::string name;
    TypeDesc type;
    bool required = false;  // data must give it; others keep the record's default
};

struct FieldInfo {
    std::string name;
    TypeDesc type;
    std::function<Value(const Component*)> get;
    // False with `error` set when the value does not fit the field.
    std::function<bool(Component*, const Value&, std::string& error)> set;
    // True when `address` is this field or an element of it (element index appended to `where`).
    std::function<bool(const Component*, const void* address, std::string& where)> locate;
};

struct MethodInfo {
    std::string name;
    int arity = 0;        // 0 or 1
    TypeDesc argument;    // when arity is 1
    bool returnsRoutine = false;
    // Calls the method; a routine-returning method is started on `self`. Returns false with `error` set
    // when the argument does not fit.
    std::function<bool(Component* self, const Value* arg, Value* result, std::string& error)> invoke;
};

class TypeInfo {
public:
    std::string name;
    const std::type_info* cppType = nullptr;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> factory;  // empty for abstract classes
    std::uint8_t frameCallbacks = 0xff;                    // per-frame callbacks the class overrides
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Within one start pass, lower starts first; equals keep scene order. A manager that others read in
    // their Start registers below 0 (GMScript: -100).
    int startOrder = 0;

    TypeInfo& SetStartOrder(int order) {
        startOrder = order;
        return *this;
    }
    // Own members first, then the base's.
    const FieldInfo* FindField(const std::string& fieldName) const;
    const MethodInfo* FindMethod(const std::string& methodName) const;
    bool IsA(const TypeInfo* other) const;
    // Every field, base class fields first.
    std::vector<const FieldInfo*> AllFields() const;
};

}  // namespace engine
