#include "tests/fuzz/FuzzScratch.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/platform/Paths.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "herocity-fuzz-";

// libFuzzer ends a run with _Exit (no atexit handlers), and a hang or crash ends it anyhow, so a
// process's folder is named after its pid, and the folders of processes that are gone are removed by
// the next one to start.
void RemoveStale(const fs::path& base) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(base, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(kPrefix, 0) != 0) continue;
        const std::string digits = name.substr(std::strlen(kPrefix));
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(e.path(), ec);
    }
}

fs::path MakeDir() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    RemoveStale(base);
    const fs::path dir = base / (kPrefix + std::to_string(getpid()));
    fs::remove_all(dir, ec);  // a folder left by an earlier process of the same pid
    if (!fs::create_directories(dir, ec)) {
        std::fprintf(stderr, "fuzz: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        std::abort();
    }
    return dir;
}

void RemoveDir() {
    std::error_code ec;
    fs::remove_all(FuzzScratch::Dir(), ec);
}

// Links every entry of `from` into `to`, except along the path [part, end) still to go: a folder on it is
// made real and mirrored the same way, and its last part (the replaced file) is left out.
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
    static const fs::path dir = MakeDir();
    // Registered once `dir` is whole, so that at exit it runs before `dir` is destroyed.
    static const bool removed = std::atexit(&RemoveDir) == 0;
    (void)removed;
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
