/*
 * Holds the registered descriptions and answers lookups in them. Create makes or resets an entry,
 * the Find functions reach it by name or C++ type, and the TypeInfo methods follow the base
 * pointers from a class to its ancestors. Entries are not removed, so a TypeInfo pointer stays
 * valid until the tables are destroyed at exit.
 */
#include "engine/reflect/TypeRegistry.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/ScriptError.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {
namespace {
// byName owns the descriptions; byType only points to them.
struct Tables {
    std::map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on first use, so a registration made during static initialisation finds the tables ready.
Tables& T() {
    static Tables tables;
    return tables;
}
}  // namespace

TypeInfo& TypeRegistry::Create(const std::string& name, const std::type_info& type) {
    auto& tables = T();
    auto it = tables.byName.find(name);
    // The same TypeInfo object is reused, so slots and base pointers to it stay valid; pointers to
    // its old fields and methods do not.
    if (it != tables.byName.end()) {
        assert(*it->second->cppType == type && "two classes registered under one name");
        // Registering again (another test world) starts the description afresh.
        *it->second = TypeInfo();
        it->second->name = name;
        it->second->cppType = &type;
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = &type;
    TypeInfo& ref = *info;
    // Must come before the move below, which empties info.
    tables.byType[std::type_index(type)] = info.get();
    tables.byName.emplace(name, std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& tables = T();
    auto it = tables.byName.find(name);
    return it == tables.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
    auto& tables = T();
    auto it = tables.byType.find(std::type_index(type));
    return it == tables.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    // The map is sorted, so the result is in order of name.
    for (auto& [name, info] : T().byName) out.push_back(info.get());
    return out;
}

// The nearest class wins: a derived field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    // The recursion puts the root class first. A name declared at two levels appears twice.
    if (base) out = base->AllFields();
    for (const FieldInfo& f : fields) out.push_back(&f);
    return out;
}

std::string DescribeType(const std::type_info& type) {
    if (const TypeInfo* info = TypeRegistry::Find(type)) return info->name;
    int status = 0;
    // The demangler allocates its text with malloc, so it is copied into name and then freed; free
    // accepts the null left by a failure.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

}  // namespace engine
