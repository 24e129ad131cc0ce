/*
 * Finds the loader registered for a type and returns what it makes of a name, keeping each
 * successful result so that later requests share the same object until the cache is cleared.
 */
#include "engine/reflect/AssetRegistry.h"

#include <map>
#include <utility>

namespace engine {
namespace {
struct Tables {
    std::map<std::string, AssetRegistry::Loader> loaders;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const void>> cache;
};
Tables& T() {
    static Tables tables;
    return tables;
}
}  // namespace

void AssetRegistry::SetLoader(const std::string& type, Loader loader) { T().loaders[type] = std::move(loader); }

AssetValue AssetRegistry::Load(const std::string& type, const std::string& name, std::string& error) {
    auto& tables = T();
    auto key = std::make_pair(type, name);
    if (auto it = tables.cache.find(key); it != tables.cache.end()) return {type, name, it->second};
    auto loader = tables.loaders.find(type);
    if (loader == tables.loaders.end()) {
        error = "no loader for assets of type " + type;
        return {type, name, nullptr};
    }
    std::shared_ptr<const void> data = loader->second(name, error);
    // A failed load is not remembered, so the next request runs the loader again.
    if (data) tables.cache[key] = data;
    return {type, name, data};
}

// Loaders stay registered, and data still held elsewhere through a shared_ptr lives on.
void AssetRegistry::ClearCache() { T().cache.clear(); }

}  // namespace engine
