#pragma once
// FuzzTarget: the fuzz targets by name. Each file in targets/ adds one entry point that takes the bytes
// of one input and feeds them to a reader through the reader's real entry point; a reader's own error
// return is a pass, anything else (a crash, a sanitizer report, a hang, a leak) is a fault. The same
// entry point serves the libFuzzer binaries (FuzzerMain.cpp, one target each) and the plain replay
// driver (ReplayMain.cpp, every target) that ctest runs on the regression inputs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using EntryPoint = void (*)(const std::uint8_t* data, std::size_t size);

class FuzzTarget {
  public:
    // Called from a static initializer in each target file; returns true so it can initialize a constant.
    static bool Add(const char* name, EntryPoint entry);
    // Null when no target of that name was linked in.
    static EntryPoint Find(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace fuzz
