#pragma once
// JsonFile: what every checked JSON reader in the runtime shares — reading and parsing a data file into
// one-line errors, JSON Pointer paths for messages, and the "did you mean" hint for a mistyped name.
//
// Engine-internal: only engine .cpp files include this header (it names nlohmann's json type, which
// is why it may include a third-party header at all). Game code never includes it.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class JsonFile {
  public:
    // `path` + "/" + the key or index: "/layers/0/states". Keys are escaped as JSON Pointer writes them
    // ('~' as "~0", '/' as "~1"), so every path names one place.
    static std::string Child(const std::string& path, const std::string& key);
    static std::string Child(const std::string& path, std::size_t index);

    // " (did you mean 'speed'?)" when one candidate is a likely typo of `word` (at most 2 edits, and
    // fewer than half its length); empty otherwise.
    static std::string Suggest(const std::string& word, const std::vector<std::string>& candidates);
    // "a, b, c"
    static std::string JoinNames(const std::vector<std::string>& names);

    // A value as compact JSON for an error message, cut after kExcerptChars characters with "..." (a
    // broken file may hold a value of any size or depth where a number was expected).
    static constexpr std::size_t kExcerptChars = 60;
    static std::string Excerpt(const nlohmann::json& value);

    // Reads and parses `file`, named `display` in messages. On failure `error` is one line:
    // "<display>: no such file", "<display>: cannot open the file for reading", "<display>: cannot read
    // the file", "<display>: <line>:<column>: <the parser's words>" for broken JSON, or
    // "<display>: <JSON path>: " and one of "key 'k' appears twice in one object" (the parser alone would
    // keep the last silently), "arrays and objects nested more than 256 deep", "expected a number of at
    // most 1.8e308 in size, got 1e999". Time grows linearly with the file's size.
    static bool Read(const std::filesystem::path& file, const std::string& display, nlohmann::json& doc,
                     std::string& error);
};

}  // namespace engine
