#pragma once
// ConsoleWords: one console line cut into words, and the literal values a word can spell.
//
// A word is a run of non-blank characters; a double-quoted string and a parenthesised group stay inside
// one word even with blanks in them ("Mouse X", (1, 0, 2), name:"Main Camera".position, F((1, 2, 3))).
// `#` outside quotes ends the line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Value.h"

namespace engine {

struct ConsoleWords {
    // Throws ConsoleError for an unclosed quote or parenthesis.
    static std::vector<std::string> Split(std::string_view line);

    // The literal a whole word spells: 42, -80, 1.5, true, false, null, "text" (with \n, \" and \\),
    // (x, y) or (x, y, z). Nothing when the word is not a literal (then it may be a reference). Throws
    // ConsoleError for a malformed literal (bad escape, a vector with a non-number in it).
    static std::optional<Value> Literal(std::string_view word);

    // A double-quoted word without its quotes and escapes; throws ConsoleError when `word` is not one.
    static std::string Unquote(std::string_view word);
    static bool IsQuoted(std::string_view word) { return word.size() >= 2 && word.front() == '"'; }

    // An integer / a number spelled by `word`, or nothing.
    static std::optional<long long> Integer(std::string_view word);
    static std::optional<double> Number(std::string_view word);
};

}  // namespace engine
