#include "tests/fuzz/AssetCatalogue.h"

#include <nlohmann/json.hpp>

#include <map>
#include <vector>

#include "engine/data/DataLibrary.h"
#include "engine/reflect/AssetRegistry.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzScratch.h"

namespace fuzz {

void AssetCatalogue::Run(const std::filesystem::path& file, const char* key, const Loader& load,
                         const std::uint8_t* data, std::size_t size) {
    FuzzGame::Start();
    // One mirror per catalogue: the replay driver runs all three targets in one process.
    static std::map<std::filesystem::path, std::filesystem::path> mirrors;
    const std::string mirror = "data-" + file.stem().string();
    auto it = mirrors.find(file);
    if (it == mirrors.end()) it = mirrors.emplace(file, FuzzScratch::MirrorData(mirror, file)).first;
    const std::filesystem::path& root = it->second;
    std::string text(reinterpret_cast<const char*>(data), size);
    FuzzScratch::Write(std::filesystem::path(mirror) / file, data, size);
    engine::DataLibrary::SetRoot(root);
    engine::AssetRegistry::ClearCache();

    // The names to ask for: those the input lists, when it parses, and one it does not.
    std::vector<std::string> names{"NoSuchEntry"};
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object()) {
        auto entries = doc.find(key);
        if (entries != doc.end() && entries->is_object())
            for (const auto& [name, value] : entries->items()) names.push_back(name);
    }
    for (const std::string& name : names) {
        std::string error;
        load(name, error);
    }
    engine::AssetRegistry::ClearCache();
}

}  // namespace fuzz
