#pragma once
// JsonTreeBuilder: the event handler JsonFile::Read parses a data file with. It builds the document
// while it checks what the parser alone lets through: a key given twice in one object (the parser would
// keep the last silently), arrays and objects nested past kMaxDepth (every reader after this one may
// recurse over the tree), and a number past the range of a double. It stops at the first of these, or
// at a syntax error, and keeps where it stopped as a JSON path. Each object checks its own keys as they
// come, so the time to read a file grows with its size and nothing else.
//
// Engine-internal: only engine .cpp files include it (it names nlohmann's json).
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class JsonTreeBuilder {
  public:
    using Json = nlohmann::json;
    // Deeper than any file we write (scenes nest objects 64 deep at most, each a few levels of JSON).
    static constexpr std::size_t kMaxDepth = 256;

    enum class Failure { None, Syntax, NumberRange, TooDeep, RepeatedKey };

    explicit JsonTreeBuilder(Json& root) : root_(root) {}

    // The parser's events (nlohmann's SAX interface); false stops the parse.
    bool null() { return Value(Json(nullptr)); }
    bool boolean(bool v) { return Value(Json(v)); }
    bool number_integer(std::int64_t v) { return Value(Json(v)); }
    bool number_unsigned(std::uint64_t v) { return Value(Json(v)); }
    bool number_float(double v, const std::string&) { return Value(Json(v)); }
    bool string(std::string& v) { return Value(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return Value(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& k);
    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& e);

    Failure failure() const { return failure_; }
    // Where the parse stopped: the JSON path of the value being read ("" for the root).
    const std::string& path() const { return path_; }
    // Syntax: the parser's message; NumberRange: the number as written; RepeatedKey: the key.
    const std::string& detail() const { return detail_; }
    // Syntax: how many bytes the parser had read when it stopped.
    std::size_t position() const { return position_; }

  private:
    struct Frame {
        Json* container;
        Json* slot = nullptr;  // objects: the member the next value fills
        std::string key;       // objects: the key of that member
    };
    bool Value(Json&& v);
    bool Open(Json&& container);
    bool Close() {
        frames_.pop_back();
        return true;
    }
    Json& NextSlot();
    bool Stop(Failure f, std::string detail);
    std::string PathToNext() const;

    Json& root_;
    std::vector<Frame> frames_;
    Failure failure_ = Failure::None;
    std::string path_, detail_;
    std::size_t position_ = 0;
};

}  // namespace engine
