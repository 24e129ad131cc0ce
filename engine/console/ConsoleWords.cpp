/*
 * Cuts a console line into words and turns a word into a typed value. Split leaves quotes, escapes
 * and parentheses as written, because Literal and Unquote need them later to tell a string or a
 * vector from a reference. Literal tries its forms in turn with the help of Unquote, Integer and
 * Number: an empty optional means "not this form", while a ConsoleError means the form was
 * recognised but is badly written. No state is kept between calls.
 */
#include "engine/console/ConsoleWords.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "engine/console/ConsoleError.h"

namespace engine {

std::vector<std::string> ConsoleWords::Split(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    int depth = 0;
    bool quoted = false;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            word += c;
            // An escaped character is copied together with its backslash, so \" does not close the
            // string; Unquote decodes the pair later.
            if (c == '\\' && i + 1 < line.size()) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            }
            continue;
        }
        // Also cuts in the middle of a word: `a#b` yields `a`, pushed after the loop. Inside
        // parentheses the character is kept as text.
        if (c == '#' && depth == 0) break;
        if ((c == ' ' || c == '\t' || c == '\r') && depth == 0) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        word += c;
        if (c == '"') quoted = true;
        if (c == '(') ++depth;
        // The depth is lowered inside the test, so `a)` fails at once instead of leaving a
        // negative depth that would stop blanks from splitting words.
        if (c == ')' && --depth < 0) throw ConsoleError("unmatched ')'");
    }
    if (quoted) throw ConsoleError("unclosed string (a '\"' is missing)");
    if (depth > 0) throw ConsoleError("unclosed '(' (a ')' is missing)");
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::optional<long long> ConsoleWords::Integer(std::string_view word) {
    if (word.empty()) return std::nullopt;
    std::string s(word);
    char* end = nullptr;
    // strtoll reports overflow through errno but does not clear it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size() || !(std::isdigit(static_cast<unsigned char>(s.back()))))
        return std::nullopt;
    return v;
}

std::optional<double> ConsoleWords::Number(std::string_view word) {
    if (word.empty()) return std::nullopt;
    char first = word.front();
    // strtod also accepts words such as `inf` and `nan`; checking the first character leaves those
    // free to be references.
    if (!(std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '+' || first == '.'))
        return std::nullopt;
    std::string s(word);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

std::string ConsoleWords::Unquote(std::string_view word) {
    if (!IsQuoted(word) || word.back() != '"') throw ConsoleError("expected a quoted string, got " + std::string(word));
    std::string out;
    // Runs strictly between the outer quotes, so `""` gives an empty string.
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        char c = word[i];
        if (c == '"') throw ConsoleError("unexpected '\"' inside " + std::string(word) + " (write \\\")");
        if (c != '\\') {
            out += c;
            continue;
        }
        // The last character is the closing quote and cannot serve as an escape's second half: in
        // `"a\"` the backslash gets '\0' and is refused as an unknown escape.
        char e = i + 2 < word.size() ? word[++i] : '\0';
        switch (e) {
            case 'n': out += '\n'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: throw ConsoleError(std::string("unknown escape '\\") + e + "' in " + std::string(word));
        }
    }
    return out;
}

std::optional<Value> ConsoleWords::Literal(std::string_view word) {
    if (word == "true") return Value(true);
    if (word == "false") return Value(false);
    if (word == "null") return Value();
    if (IsQuoted(word)) return Value(Unquote(word));
    // Integer goes before Number, so `42` becomes an int and `42.0` a double.
    if (auto i = Integer(word)) {
        if (*i < INT32_MIN || *i > INT32_MAX) throw ConsoleError(std::string(word) + " does not fit a 32-bit integer");
        return Value(static_cast<int>(*i));
    }
    if (auto d = Number(word)) return Value(*d);
    if (word.size() >= 2 && word.front() == '(' && word.back() == ')') {
        std::vector<double> parts;
        std::string_view inner = word.substr(1, word.size() - 2);
        std::size_t start = 0;
        while (true) {
            std::size_t comma = inner.find(',', start);
            std::string_view part = inner.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
            while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
            while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
            // Blanks are trimmed first because Number refuses them at either end. For `(1, 2)` the
            // parts are `1` and ` 2`, the second trimmed to `2`; an empty part, as in `()` or
            // `(1,,2)`, is an error.
            auto n = Number(part);
            if (!n) throw ConsoleError("expected a number in the vector " + std::string(word) + ", got '" + std::string(part) + "'");
            parts.push_back(*n);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        auto f = [&](std::size_t i) { return static_cast<float>(parts[i]); };
        if (parts.size() == 3) return Value(Vector3{f(0), f(1), f(2)});
        if (parts.size() == 2) return Value(Vector2{f(0), f(1)});
        throw ConsoleError("a vector has 2 or 3 numbers: " + std::string(word));
    }
    return std::nullopt;
}

}  // namespace engine
