#pragma once
// Where the game keeps things: the per-user data dir (saved progress, logs, screenshots) and the read-only
// data root that holds scenes, prefabs and the other authored files.
#include <filesystem>
#include <string>

namespace engine {

class Paths {
  public:
    // $XDG_DATA_HOME/herocity when XDG_DATA_HOME is set and absolute (a relative one is ignored, as the
    // XDG rules say), else $HOME/.local/share/herocity.
    static std::filesystem::path DefaultDataDir();

    // Creates `dir` and any missing parents. On failure returns false and, when `error` is given, sets it
    // to a line naming the directory and the reason.
    static bool EnsureDir(const std::filesystem::path& dir, std::string* error);

    // The authored data: the override from SetDataRoot, else $HEROCITY_DATA_ROOT, else the data/ folder of
    // the source tree this build came from.
    static std::filesystem::path DataRoot();
    // An empty path removes the override.
    static void SetDataRoot(std::filesystem::path root);
};

}  // namespace engine
