#pragma once
// SceneVariants: the build-list slots that hold more than one scene file, each under a name (build.json:
// {"rescue": "scenes/rescue.json", "street": "scenes/street.json"}), and for each such slot the chooser
// that names the variant to load. The chooser is asked at every load of its slot, so the file follows
// whatever it reads at that moment; the engine knows no names, the app or the game sets the chooser.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SceneVariants {
  public:
    using Files = std::vector<std::pair<std::string, std::filesystem::path>>;  // by variant name
    using Chooser = std::function<std::string()>;

    // Replaces the variants of slot `buildIndex` (an empty list forgets them).
    void SetFiles(int buildIndex, Files files);
    // Replaces the chooser of slot `buildIndex` (an empty one forgets it).
    void SetChooser(int buildIndex, Chooser chooser);
    // What the chooser of the slot names now; "" for a slot without a chooser.
    std::string Chosen(int buildIndex) const;

    // The file a load of slot `buildIndex` reads: the chosen variant's, or `listed` (the build list's own
    // entry) for a slot without variants or without a chooser. False with `error` set when the chooser
    // names a variant the slot does not have.
    bool Resolve(int buildIndex, const std::filesystem::path& listed, std::filesystem::path& file,
                 std::string& error) const;

  private:
    std::map<int, Files> files_;
    std::map<int, Chooser> choosers_;
};

}  // namespace engine
