// The replay driver: `herocity_fuzz_replay TARGET PATH...` runs every file given (a folder: every file
// in it, in name order) once through the target's entry point, as the fuzz binary would. Built with the
// ordinary compiler, so the release and sanitizer test runs replay the regression inputs too.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: herocity_fuzz_replay TARGET PATH...\ntargets:");
        for (const std::string& n : fuzz::FuzzTarget::Names()) std::fprintf(stderr, " %s", n.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    fuzz::EntryPoint entry = fuzz::FuzzTarget::Find(argv[1]);
    if (!entry) {
        std::fprintf(stderr, "herocity_fuzz_replay: no target '%s'\n", argv[1]);
        return 2;
    }
    std::vector<fs::path> files;
    for (int i = 2; i < argc; ++i) {
        std::error_code ec;
        if (fs::is_directory(argv[i], ec)) {
            std::vector<fs::path> inside;
            for (const auto& e : fs::directory_iterator(argv[i]))
                if (e.is_regular_file() && e.path().filename().string().front() != '.') inside.push_back(e.path());
            std::sort(inside.begin(), inside.end());
            files.insert(files.end(), inside.begin(), inside.end());
        } else if (fs::is_regular_file(argv[i], ec)) {
            files.emplace_back(argv[i]);
        } else {
            std::fprintf(stderr, "herocity_fuzz_replay: no file or folder '%s'\n", argv[i]);
            return 2;
        }
    }
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::printf("%s: %s (%zu bytes)\n", argv[1], f.filename().string().c_str(), bytes.size());
        std::fflush(stdout);
        entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%s: replayed %zu inputs\n", argv[1], files.size());
    return 0;
}
