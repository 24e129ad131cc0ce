#pragma once
// What game code calls to read and write saved progress, e.g. engine::Prefs::SetInt("Cash", 10). Works on
// the store handed to Use(); with none, reads give the defaults (0, "", absent) and writes are dropped.
#include <string>

namespace engine {

class Store;

class Prefs {
  public:
    // Not owned; the caller keeps `store` alive until Use(nullptr) or another Use().
    static void Use(Store* store);
    static Store* Current();

    static int GetInt(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteAll();
};

}  // namespace engine
