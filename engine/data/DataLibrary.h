#pragma once
// DataLibrary: where the loader's files live and how they are named in messages, and the templates
// being read right now (a template that contains itself, directly or through others, is an error;
// one whose field names itself is not, and is looked up when the field is built).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/reflect/Value.h"

namespace engine {

class DataLibrary {
  public:
    static void SetRoot(const std::filesystem::path& dataRoot);
    static const std::filesystem::path& root();  // absolute; empty until set

    // A file as messages name it: relative to the data root when it lies under it, else as given.
    static std::string DisplayName(const std::filesystem::path& file);
    // A relative path names a file under the data root when there is one there, else it is taken as given.
    static std::filesystem::path Locate(const std::filesystem::path& file);

    // Template names are plain file names: letters, digits, '_', '-', ' ' and '.', never "..", so a name
    // from data or the console cannot reach outside <root>/prefabs.
    static bool IsSafeTemplateName(const std::string& name);
    static const char* kTemplateNameRule;

    // Where the named asset `name` of kind `what` ("sprite", "animator controller") is read from:
    // <root>/<relative>. False, with one line in `error`, when the name is not a plain file name
    // ("bad <what> name ..."), no data folder is set, or the file does not exist
    // ("no <what> '<name>' (<file> does not exist)").
    static bool FindAssetFile(const std::string& what, const std::string& name,
                              const std::filesystem::path& relative, std::filesystem::path& file,
                              std::string& error);

    // The "Template" asset loader (AssetRegistry caches what it returns): reads <root>/prefabs/<name>.json
    // and builds it once, staged and thrown away, so a template that loads is one that builds.
    static std::shared_ptr<const void> LoadTemplate(const std::string& name, std::string& error);
    // Loads through the AssetRegistry cache, for a use at `usedAt` ("<file>: <JSON path>"), which
    // messages about the template then name. The error is a complete line.
    static AssetValue LoadTemplateAt(const std::string& name, const std::string& usedAt, std::string& error);

    static bool IsLoading(const std::string& name);
    // "A -> B -> A" for a use of `name` while it is being read.
    static std::string CycleText(const std::string& name);
    // " (B used at <where>; A used at <where>)" for the templates being read, innermost first; empty
    // when none is. Appended to every message about a file read on behalf of another.
    static std::string UseChain();
};

}  // namespace engine
