#pragma once
// FuzzScratch: where a fuzz target puts its input when the reader wants a file. One temporary folder per
// process (removed at exit), and data folders that mirror the game's own: every file is a link to the
// real one except the file being fuzzed, so templates, clips and sprites the input names still resolve.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

class FuzzScratch {
  public:
    // The process's own temporary folder, made on first use.
    static const std::filesystem::path& Dir();
    // Writes the bytes to Dir()/relative (folders made as needed) and returns the full path.
    static std::filesystem::path Write(const std::filesystem::path& relative, const std::uint8_t* data,
                                       std::size_t size);
    // A copy of the game's data folder as links under Dir()/`name`, with the folders on the way to
    // `replaced` (e.g. "ui/sprites.json") made real and that file left out for the target to write.
    static std::filesystem::path MirrorData(const std::string& name, const std::filesystem::path& replaced);
    // Removes everything in `dir` (links only, never what they point at) and leaves it empty.
    static void Empty(const std::filesystem::path& dir);
};

}  // namespace fuzz
