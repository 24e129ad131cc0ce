#include "engine/data/JsonFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {
using Json = nlohmann::json;

// JSON Pointer escaping of one path segment.
std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// Records the first key that appears twice in one JSON object, which the parser would otherwise keep
// silently (the last one wins).
class RepeatedKeys {
  public:
    bool OnEvent(Json::parse_event_t event, const Json& parsed) {
        using E = Json::parse_event_t;
        switch (event) {
            case E::object_start:
                frames_.emplace_back(false);
                break;
            case E::array_start:
                frames_.emplace_back(true);
                break;
            case E::key: {
                Frame& f = frames_.back();
                f.key = parsed.get<std::string>();
                if (!f.keys.insert(f.key).second && path_.empty()) {
                    path_ = PathTo(f.key);
                    key_ = Escape(f.key);
                }
                break;
            }
            case E::value:
                NextElement();
                break;
            case E::object_end:
            case E::array_end:
                frames_.pop_back();
                NextElement();
                break;
        }
        return true;
    }
    // Empty while no key is repeated.
    const std::string& path() const { return path_; }
    // The repeated key as its path writes it.
    const std::string& key() const { return key_; }

  private:
    struct Frame {
        explicit Frame(bool isArray) : array(isArray) {}
        bool array;
        std::size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };
    void NextElement() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::string PathTo(const std::string& key) const {
        std::string p;
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i)
            p = frames_[i].array ? JsonFile::Child(p, frames_[i].index) : JsonFile::Child(p, frames_[i].key);
        return JsonFile::Child(p, key);
    }
    std::vector<Frame> frames_;
    std::string path_, key_;
};

// "line:column" of the byte the parser stopped at (it counts bytes read, from 1).
std::string LineColumn(const std::string& text, std::size_t bytesRead) {
    std::size_t end = std::min(bytesRead > 0 ? bytesRead - 1 : 0, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// The parser's own words without its "[json.exception...] parse error at line 3, column 5: " prefix.
std::string ParserWords(const std::string& what) {
    std::size_t at = what.find("parse error");
    std::size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
    if (colon != std::string::npos) return what.substr(colon + 2);
    std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}
}  // namespace

std::string JsonFile::Child(const std::string& path, const std::string& key) {
    return path + "/" + Escape(key);
}

std::string JsonFile::Child(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

std::string JsonFile::Suggest(const std::string& word, const std::vector<std::string>& candidates) {
    const std::string* best = nullptr;
    std::size_t bestDistance = std::min<std::size_t>(2, word.size() / 2) + 1;
    for (const std::string& c : candidates) {
        std::size_t d = EditDistance(word, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = &c;
        }
    }
    return best ? " (did you mean '" + *best + "'?)" : std::string();
}

std::string JsonFile::JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

bool JsonFile::Read(const fs::path& file, const std::string& display, Json& doc, std::string& error) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        error = display + ": no such file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in || fs::is_directory(file, ec)) {
        error = display + ": cannot open the file for reading";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = display + ": cannot read the file";
        return false;
    }
    RepeatedKeys repeated;
    try {
        doc = Json::parse(text, [&](int, Json::parse_event_t event, Json& parsed) {
            return repeated.OnEvent(event, parsed);
        });
    } catch (const Json::parse_error& e) {
        error = display + ": " + LineColumn(text, e.byte) + ": " + ParserWords(e.what());
        return false;
    }
    if (!repeated.path().empty()) {
        error =
            display + ": " + repeated.path() + ": key '" + repeated.key() + "' appears twice in one object";
        return false;
    }
    return true;
}

}  // namespace engine
