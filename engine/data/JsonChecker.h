#pragma once
// JsonChecker: the checks every reader of our JSON files makes on its values (known keys, required
// members, arrays, non-empty strings, booleans, 32-bit integers), each failing with one line
// "<file>: <JSON path>: <what was expected>". Readers derive from it and add their own checks.
// Engine-internal: only engine .cpp files include it (it names nlohmann's json); game code never does.
#include <initializer_list>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonChecker {
  public:
    // A check that failed, already one complete line.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    explicit JsonChecker(std::string display) : display_(std::move(display)) {}
    virtual ~JsonChecker() = default;

    // Throws Error("<display>: <path>: <what><Context()>"); the root path shows as "/".
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const;
    std::string Where(const std::string& path) const;

    // Every key of object `j` is one of `allowed`; otherwise the first stranger fails, with a hint.
    void Keys(const nlohmann::json& j, const std::string& path,
              std::initializer_list<const char*> allowed) const;
    void ExpectObject(const nlohmann::json& j, const std::string& path, const std::string& what) const;
    const nlohmann::json& Member(const nlohmann::json& j, const std::string& path, const char* key) const;
    const nlohmann::json* Optional(const nlohmann::json& j, const char* key) const;
    const nlohmann::json& Array(const nlohmann::json& j, const std::string& path,
                                const std::string& what) const;
    std::string String(const nlohmann::json& j, const std::string& path,
                       const char* what) const;  // not empty
    bool Bool(const nlohmann::json& j, const std::string& path) const;
    int Int(const nlohmann::json& j, const std::string& path) const;  // 32-bit

  protected:
    // Appended to every failure: what the file is being read for (e.g. the templates that use it).
    virtual std::string Context() const { return {}; }

    std::string display_;
};

}  // namespace engine
