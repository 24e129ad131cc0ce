// The libFuzzer side: each fuzz binary links exactly one target file, and every input goes to it.
// libFuzzer's own main() fuzzes a corpus, or runs the files it is given as paths once each.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::EntryPoint entry = [] {
        const std::vector<std::string> names = fuzz::FuzzTarget::Names();
        if (names.size() != 1) {
            std::fprintf(stderr, "fuzz: a fuzz binary links one target, this one has %zu\n", names.size());
            std::abort();
        }
        return fuzz::FuzzTarget::Find(names.front());
    }();
    entry(data, size);
    return 0;
}
