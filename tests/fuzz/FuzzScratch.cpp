#include "tests/fuzz/FuzzScratch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/platform/Paths.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

fs::path MakeDir() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "herocity-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz: mkdtemp");
        std::abort();
    }
    return pattern;
}

void RemoveDir() {
    std::error_code ec;
    fs::remove_all(FuzzScratch::Dir(), ec);
}

// Links every entry of `from` into `to`, except along `rest`: the first part of it is made a real folder
// and mirrored the same way, and the last part (the replaced file) is left out.
void Mirror(const fs::path& from, const fs::path& to, fs::path::iterator part, fs::path::iterator end) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
        const fs::path name = e.path().filename();
        if (part != end && name == *part) {
            auto next = std::next(part);
            if (next != end && e.is_directory()) Mirror(e.path(), to / name, next, end);
            continue;  // the replaced file itself
        }
        fs::create_symlink(e.path(), to / name);
    }
    if (part != end && std::next(part) != end && !fs::exists(to / *part)) fs::create_directories(to / *part);
}

}  // namespace

const fs::path& FuzzScratch::Dir() {
    static const fs::path dir = [] {
        fs::path d = MakeDir();
        std::atexit(&RemoveDir);
        return d;
    }();
    return dir;
}

fs::path FuzzScratch::Write(const fs::path& relative, const std::uint8_t* data, std::size_t size) {
    fs::path file = Dir() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

fs::path FuzzScratch::MirrorData(const std::string& name, const fs::path& replaced) {
    const fs::path root = Dir() / name;
    std::error_code ec;
    fs::remove_all(root, ec);
    Mirror(fs::absolute(engine::Paths::DataRoot()), root, replaced.begin(), replaced.end());
    return root;
}

void FuzzScratch::Empty(const fs::path& dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
}

}  // namespace fuzz
