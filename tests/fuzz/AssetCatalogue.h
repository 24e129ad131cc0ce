#pragma once
// AssetCatalogue: the shared shape of the sprite, material and render-texture targets. Each of those
// readers takes a catalogue file under the data folder ({"<key>": {"Name": {...}, ...}}) and a name to
// look up; the input becomes the catalogue, and every name it lists (plus one it does not) is loaded
// through the asset cache, emptied first, exactly as a scene field naming it would load it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace fuzz {

class AssetCatalogue {
  public:
    // `load` returns whether the asset loaded (a refusal sets `error`; either is a pass).
    using Loader = std::function<bool(const std::string& name, std::string& error)>;
    static void Run(const std::filesystem::path& file, const char* key, const Loader& load,
                    const std::uint8_t* data, std::size_t size);
};

}  // namespace fuzz
