/*
 * Turns parsed JSON values into checked C++ values, or throws at the first one that doesn't fit.
 * The accessors take the value with its JSON path and pass a mismatch to Fail, which never
 * returns, so the code after a check can rely on it. Optional alone reports nothing. The checker
 * holds no state between calls beyond the display name.
 */
#include "engine/data/JsonChecker.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/JsonFile.h"

namespace engine {

using Json = nlohmann::json;

void JsonChecker::Fail(const std::string& path, const std::string& what) const {
    throw Error(Where(path) + ": " + what + Context());
}

std::string JsonChecker::Where(const std::string& path) const {
    return display_ + ": " + (path.empty() ? "/" : path);
}

// Call ExpectObject first: on an array, items() yields the indices as keys, so "0" would be
// reported as unknown.
void JsonChecker::Keys(const Json& j, const std::string& path,
                       std::initializer_list<const char*> allowed) const {
    std::vector<std::string> names(allowed.begin(), allowed.end());
    for (const auto& [key, value] : j.items()) {
        if (std::find(names.begin(), names.end(), key) != names.end()) continue;
        std::string hint = JsonFile::Suggest(key, names);
        Fail(JsonFile::Child(path, key),
             "unknown key '" + key + "'" +
                 (hint.empty() ? " (expected one of: " + JsonFile::JoinNames(names) + ")" : hint));
    }
}

void JsonChecker::ExpectObject(const Json& j, const std::string& path, const std::string& what) const {
    if (!j.is_object()) Fail(path, "expected " + what + ", got " + j.type_name());
}

// The reference points into `j` and lives no longer than it does.
const Json& JsonChecker::Member(const Json& j, const std::string& path, const char* key) const {
    auto it = j.find(key);
    if (it == j.end()) Fail(path, std::string("missing key '") + key + "'");
    return *it;
}

// Null means the key is absent; a key written as JSON null still gives a pointer, to a null value.
const Json* JsonChecker::Optional(const Json& j, const char* key) const {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

const Json& JsonChecker::Array(const Json& j, const std::string& path, const std::string& what) const {
    if (!j.is_array()) Fail(path, "expected an array of " + what + ", got " + j.type_name());
    return j;
}

std::string JsonChecker::String(const Json& j, const std::string& path, const char* what) const {
    if (!j.is_string()) Fail(path, std::string("expected ") + what + ", got " + j.type_name());
    std::string s = j.get<std::string>();
    if (s.empty()) Fail(path, std::string("expected ") + what + ", got an empty string");
    return s;
}

bool JsonChecker::Bool(const Json& j, const std::string& path) const {
    if (!j.is_boolean()) Fail(path, std::string("expected true or false, got ") + j.type_name());
    return j.get<bool>();
}

int JsonChecker::Int(const Json& j, const std::string& path) const {
    // Unsigned goes first because is_number_integer() also holds for unsigned values:
    // 18446744073709551615 read as int64 would become -1 and pass the range test.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX))
            return static_cast<int>(j.get<std::uint64_t>());
    } else if (j.is_number_integer()) {
        std::int64_t v = j.get<std::int64_t>();
        if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    } else if (j.is_number_float()) {
        // Even 3.0 ends here, since the parser stores it as a float.
        Fail(path, "expected an integer, got " + JsonFile::Excerpt(j));
    } else {
        Fail(path, std::string("expected an integer, got ") + j.type_name());
    }
    // Only integers out of range get this far, such as 3000000000.
    Fail(path, "expected a 32-bit integer, got " + JsonFile::Excerpt(j));
}

}  // namespace engine
