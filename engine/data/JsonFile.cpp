#include "engine/data/JsonFile.h"

#include "engine/data/JsonTreeBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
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

// Compact JSON of a value, cut after `limit` characters. It stops descending once the text is long
// enough, and every level of nesting writes at least one character first, so it never goes deeper than
// `limit` levels however deep the value is.
class ExcerptWriter {
  public:
    explicit ExcerptWriter(std::size_t limit) : limit_(limit) {}
    void Put(const Json& j) {
        if (Full()) return;
        if (j.is_object()) {
            out_ += '{';
            for (auto it = j.begin(); it != j.end() && !Full(); ++it) {
                if (it != j.begin()) out_ += ',';
                PutString(it.key());
                out_ += ':';
                Put(it.value());
            }
            out_ += '}';
        } else if (j.is_array()) {
            out_ += '[';
            for (auto it = j.begin(); it != j.end() && !Full(); ++it) {
                if (it != j.begin()) out_ += ',';
                Put(*it);
            }
            out_ += ']';
        } else if (j.is_string()) {
            PutString(j.get_ref<const std::string&>());
        } else {
            out_ += j.dump();  // a scalar: one number, true, false or null
        }
    }
    // Text that is already written as JSON (a number as the file gives it).
    void Raw(const std::string& text) { out_ += text.substr(0, Utf8Cut(text, limit_ + 1)); }
    std::string Text() const {
        if (out_.size() <= limit_) return out_;
        return out_.substr(0, Utf8Cut(out_, limit_)) + "...";
    }

  private:
    bool Full() const { return out_.size() > limit_; }
    // Only the head of a long string is escaped; bytes that are not UTF-8 show as U+FFFD.
    void PutString(const std::string& s) {
        Json head = s.size() > limit_ ? s.substr(0, Utf8Cut(s, limit_ + 1)) : s;
        out_ += head.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    // The largest length <= n that does not split a UTF-8 sequence.
    static std::size_t Utf8Cut(const std::string& s, std::size_t n) {
        if (n >= s.size()) return s.size();
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
        return n;
    }
    std::size_t limit_;
    std::string out_;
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
    JsonTreeBuilder builder(doc);
    if (Json::sax_parse(text, &builder)) return true;
    doc = Json();
    const std::string path = builder.path().empty() ? "/" : builder.path();
    switch (builder.failure()) {
        case JsonTreeBuilder::Failure::RepeatedKey:
            error = display + ": " + path + ": key '" + Escape(builder.detail()) + "' appears twice in one object";
            break;
        case JsonTreeBuilder::Failure::TooDeep:
            error = display + ": " + path + ": arrays and objects nested more than " +
                    std::to_string(JsonTreeBuilder::kMaxDepth) + " deep";
            break;
        case JsonTreeBuilder::Failure::NumberRange:
        {
            ExcerptWriter number(kExcerptChars);
            number.Raw(builder.detail());
            error = display + ": " + path + ": expected a number of at most 1.8e308 in size, got " + number.Text();
            break;
        }
        case JsonTreeBuilder::Failure::Syntax:
        case JsonTreeBuilder::Failure::None:
            error = display + ": " + LineColumn(text, builder.position()) + ": " + ParserWords(builder.detail());
            break;
    }
    return false;
}

std::string JsonFile::Excerpt(const Json& value) {
    ExcerptWriter w(kExcerptChars);
    w.Put(value);
    return w.Text();
}

}  // namespace engine
