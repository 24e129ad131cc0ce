// Cutting console lines into words and reading literals.
#include <gtest/gtest.h>

#include "engine/console/ConsoleError.h"
#include "engine/console/ConsoleWords.h"

namespace {

using engine::ConsoleWords;

// Blanks separate words only outside quotes and parentheses, and a # opens a comment only outside
// quotes. Words come back raw, with their quotes and backslashes still in place, so "Mouse X"
// stays one quoted word; nested parentheses must balance before a word can end.
TEST(ConsoleWordsTest, SplitKeepsQuotesAndParenthesesTogether) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"set tag:Player.position (1, 0, 2)", {"set", "tag:Player.position", "(1, 0, 2)"}},
        {"axis \"Mouse X\" 1", {"axis", "\"Mouse X\"", "1"}},
        {"  step   3  # three frames", {"step", "3"}},
        {"expect log \"a # not a comment\" 2", {"expect", "log", "\"a # not a comment\"", "2"}},
        {"get name:\"Main Camera\".position", {"get", "name:\"Main Camera\".position"}},
        {"call X.Move((1, 2, 3))", {"call", "X.Move((1, 2, 3))"}},
        {"prefs set Panel \"say \\\"hi\\\"\"", {"prefs", "set", "Panel", "\"say \\\"hi\\\"\""}},
        {"# only a comment", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ConsoleWords::Split(c.line), c.words) << c.line;

    // An unclosed quote, an unclosed parenthesis and a stray closing one each throw, so no partial
    // word list comes back.
    for (const char* bad : {"get \"open", "set x (1, 2", "set x 1)"})
        EXPECT_THROW(ConsoleWords::Split(bad), engine::ConsoleError) << bad;
}

// Literal has three outcomes: a value, an empty result for a word that is no literal, and a throw
// for a malformed one.
TEST(ConsoleWordsTest, LiteralsAndWhatIsNotOne) {
    struct Case {
        const char* word;
        const char* value;  // ToString of the literal; null when the word is not a literal
    };
    // Vector components print as floats, so (1, 0, 2) reads back as (1.0, 0.0, 2.0), while 42
    // stays whole. Case matters: True is no literal.
    const Case cases[] = {
        {"42", "42"},
        {"-80", "-80"},
        {"1.5", "1.5"},
        {"-0.25", "-0.25"},
        {"true", "true"},
        {"false", "false"},
        {"null", "null"},
        {"\"a\\nb\"", "\"a\\nb\""},
        {"\"q\\\"x\\\\\"", "\"q\\\"x\\\\\""},
        {"(1, 0, 2)", "(1.0, 0.0, 2.0)"},
        {"(0.5,-1)", "(0.5, -1.0)"},
        {"GameManager.isGame", nullptr},
        {"tag:Player", nullptr},
        {"True", nullptr},
    };
    for (const Case& c : cases) {
        auto v = ConsoleWords::Literal(c.word);
        if (!c.value) {
            EXPECT_FALSE(v) << c.word;
        } else {
            // ASSERT ends the test here, since the next line dereferences v.
            ASSERT_TRUE(v) << c.word;
            EXPECT_EQ(v->ToString(), c.value) << c.word;
        }
    }
    // These begin like literals, so they throw instead of coming back empty; 99999999999 is beyond
    // the 32-bit maximum of 2147483647.
    for (const char* bad : {"(1, x, 2)", "(1, 2, 3, 4)", "\"bad \\q escape\"", "99999999999"})
        EXPECT_THROW(ConsoleWords::Literal(bad), engine::ConsoleError) << bad;
}

}  // namespace
