#include "engine/platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#ifndef HEROCITY_DEFAULT_DATA_ROOT
#error "HEROCITY_DEFAULT_DATA_ROOT must name the data/ folder (set by engine/CMakeLists.txt)"
#endif

namespace engine {

namespace {

std::filesystem::path& DataRootOverride() {
    static std::filesystem::path root;
    return root;
}

// Unset and empty count the same: `VAR= herocity` should not point anything at the current directory.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

std::filesystem::path HomeDir() {
    if (const char* home = NonEmptyEnv("HOME")) return home;
    // Services and some containers run without HOME; the password database still knows.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::path(".");
}

}  // namespace

std::filesystem::path Paths::DefaultDataDir() {
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) {
        std::filesystem::path xdgPath(xdg);
        if (xdgPath.is_absolute()) return xdgPath / "herocity";
    }
    return HomeDir() / ".local" / "share" / "herocity";
}

bool Paths::EnsureDir(const std::filesystem::path& dir, std::string* error) {
    auto fail = [&](const std::string& reason) {
        if (error != nullptr) *error = "cannot create directory '" + dir.string() + "': " + reason;
        return false;
    };
    if (dir.empty()) return fail("the path is empty");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail(ec.message());
    // create_directories is quiet when a plain file already sits at `dir`.
    if (!std::filesystem::is_directory(dir, ec)) return fail("a file that is not a directory is in the way");
    return true;
}

std::filesystem::path Paths::DataRoot() {
    if (!DataRootOverride().empty()) return DataRootOverride();
    if (const char* root = NonEmptyEnv("HEROCITY_DATA_ROOT")) return root;
    return HEROCITY_DEFAULT_DATA_ROOT;
}

void Paths::SetDataRoot(std::filesystem::path root) {
    DataRootOverride() = std::move(root);
}

}  // namespace engine
