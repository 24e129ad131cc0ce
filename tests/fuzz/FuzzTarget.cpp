#include "tests/fuzz/FuzzTarget.h"

#include <map>

namespace fuzz {

namespace {

// A function-local table: target files register from static initializers in any order.
std::map<std::string, EntryPoint>& Table() {
    static std::map<std::string, EntryPoint> table;
    return table;
}

}  // namespace

bool FuzzTarget::Add(const char* name, EntryPoint entry) {
    Table()[name] = entry;
    return true;
}

EntryPoint FuzzTarget::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

std::vector<std::string> FuzzTarget::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Table()) names.push_back(name);
    return names;
}

}  // namespace fuzz
