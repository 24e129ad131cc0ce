#pragma once
// NavMeshCache (navigation internals): built navigation meshes on disk, one file per geometry-and-
// settings key. Files carry the key and a checksum; anything that does not check out reads as corrupt,
// and so does a file whose tiles Detour could not take safely (NavTileValidator).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/nav/NavTileSet.h"

namespace engine {

class NavMeshCache {
  public:
    enum class ReadResult { Missing, Loaded, Corrupt };

    static std::filesystem::path FileFor(const std::filesystem::path& dir, std::uint64_t key);
    // Corrupt sets `why` (what did not check out).
    static ReadResult Read(const std::filesystem::path& file, std::uint64_t key, NavTileSet& out,
                           std::string& why);
    // Writes through a temporary file and a rename, so a reader never sees half a file.
    static bool Write(const std::filesystem::path& file, std::uint64_t key, const NavTileSet& tiles,
                      std::string& error);
    // The checksum a file ends with, over every byte before it.
    static std::uint64_t Checksum(const unsigned char* bytes, std::size_t count);
};

}  // namespace engine
