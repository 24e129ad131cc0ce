/*
 * Runs the string formatter and the clock text over tables of cases, each row pairing a pattern or
 * time with the exact text expected. The fixture notes the log's last sequence number before a
 * test body starts, so a test can ask which lines were logged since then. Well-formed patterns
 * must leave the log untouched, while a faulty placeholder must stay in the text as written and
 * cost one warning per call, however many faults the pattern has.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/StringFormat.h"

namespace engine {
namespace {

// Silences log echo around each test. TearDown turns echo on outright instead of restoring an
// earlier setting.
class StringFormatTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Taken last in SetUp, so NewLines returns what the test body itself logged.
        mark_ = Log::LastSeq();
    }
    void TearDown() override { Log::SetEcho(true); }

    std::vector<LogLine> NewLines() const { return Log::Since(mark_); }

    std::uint64_t mark_ = 0;
};

// Holds a single argument, so patterns in this table can refer to index 0 alone.
struct FormatCase {
    const char* pattern;
    FormatArg arg;
    const char* expected;
};

TEST_F(StringFormatTest, NumberFormats) {
    // Rounding has to follow the decimal digits as written: the double nearest 1.005 lies slightly
    // below it, so rounding the exact binary value to two places would give 1.00 instead of 1.01.
    // A '0' also makes the '#' between it and the point count as a digit: "0.#0" turns 2.0 into
    // "2.00", and "0#" turns 5 into "05".
    const FormatCase cases[] = {
        // Zero padding: "00" is a minimum, never a maximum.
        {"{0:00}", 5, "05"},
        {"{0:00}", 0, "00"},
        {"{0:00}", 59, "59"},
        {"{0:00}", 123, "123"},
        {"{0:000}", 7, "007"},
        {"{0:00}", -5, "-05"},
        {"{0:00}", -123, "-123"},
        {"{0:00}", 5LL, "05"},
        {"{0:0}", LLONG_MIN, "-9223372036854775808"},
        {"{0:00}", static_cast<unsigned>(4000000000u), "4000000000"},
        // Decimals, rounded half away from zero.
        {"{0:0.0}", 2.25, "2.3"},
        {"{0:0.0}", -2.25, "-2.3"},
        {"{0:0.00}", 3.14159, "3.14"},
        {"{0:0.00}", 2.0, "2.00"},
        {"{0:0.00}", 7, "7.00"},
        {"{0:0}", 2.5, "3"},
        {"{0:0}", 0.49, "0"},
        {"{0:0.0}", 9.96, "10.0"},
        {"{0:00}", 99.5, "100"},
        {"{0:0.00}", 1.005, "1.01"},
        {"{0:0.00}", 1.005f, "1.01"},
        {"{0:0.0}", 0.05f, "0.1"},
        {"{0:0.00}", 0.001, "0.00"},
        {"{0:0.00}", -0.001, "0.00"},  // no "-0.00"
        {"{0:00}", 12345678.9, "12345679"},
        {"{0:0}", 1e20, "100000000000000000000"},
        {"{0:0.000}", 1e-5, "0.000"},
        {"{0:00.0}", 3.0, "03.0"},
        // '#' shows a digit only when it is significant.
        {"{0:0.##}", 2.5, "2.5"},
        {"{0:0.##}", 2.0, "2"},
        {"{0:0.#0}", 2.0, "2.00"},
        {"{0:#.#}", 0.5, ".5"},
        {"{0:#}", 0, ""},
        {"{0:#0}", 5, "5"},
        {"{0:0#}", 5, "05"},
        {"{0:##}", 123, "123"},
        // Plain placeholders.
        {"{0}", 42, "42"},
        {"{0}", -7LL, "-7"},
        {"{0}", 0.1, "0.1"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 2.0, "2"},
        {"{0}", -0.0, "0"},
        {"{0}", 1e20, "1E+20"},
        {"{0}", "text", "text"},
        {"{0}", std::string("owned"), "owned"},
        {"{0}", true, "True"},
        {"{0}", 'x', "x"},
        {"{0:00}", "name", "name"},  // a number format leaves text as it is
        {"{0:0.0}", HUGE_VAL, "Infinity"},
        {"{0}", -HUGE_VAL, "-Infinity"},
        {"{0:0}", NAN, "NaN"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(StringFormat(c.pattern, {c.arg}), c.expected) << c.pattern;
    }
    // One check after the loop covers the whole table, since mark_ dates from before the first
    // row.
    EXPECT_TRUE(NewLines().empty());
}

// Every row gets the same three arguments, so rows that use fewer also show that a spare argument
// brings no warning. Doubled braces are read in pairs from the left: in "{{{0}}}" the first two
// give "{", then {0} gives 3, and the last two give "}".
TEST_F(StringFormatTest, PatternsWithSeveralArgumentsAndBraces) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"Level {0} of {1}", "Level 3 of 10"},
        {"{1}-{0}-{1}", "10-3-10"},
        {"{{0}} is {0}", "{0} is 3"},
        {"}}{{", "}{"},
        {"{{{0}}}", "{3}"},
        {"no placeholders", "no placeholders"},
        {"", ""},
        {"{00}", "3"},
        {"Cash: {2}", "Cash: 250"},
        {"{0:00}:{1:00}", "03:10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringFormat(c.pattern, {3, 10, "250"}), c.expected) << c.pattern;
    }
    EXPECT_TRUE(NewLines().empty());
}

// Every row gets one argument, 7. The twenty-digit index is too large for 64 bits, yet the warning
// must quote it digit for digit, so it may not wrap round to some smaller index.
TEST_F(StringFormatTest, BadPlaceholdersStayVerbatimWithOneWarning) {
    struct Case {
        const char* pattern;
        const char* expected;
        const char* reason;  // part of the warning
    };
    const Case cases[] = {
        {"Score {0", "Score {0", "never closed"},
        {"Score {", "Score {", "never closed"},
        {"a } b {0}", "a } b 7", "no '{'"},
        {"{1} and {0}", "{1} and 7", "argument 1 but only 1 given"},
        {"{}", "{}", "not {index}"},
        {"{x}", "{x}", "not {index}"},
        {"{-1}", "{-1}", "not {index}"},
        {"{0 }", "{0 }", "not {index}"},
        {"{99999999999999999999}", "{99999999999999999999}", "argument 99999999999999999999 but only 1"},
        {"{0:0.0.0}", "{0:0.0.0}", "format '0.0.0'"},
        {"{0:F2}", "{0:F2}", "format 'F2'"},
        {"{0:.}", "{0:.}", "format '.'"},
        {"{0:0,0}", "{0:0,0}", "format '0,0'"},
    };
    for (const Case& c : cases) {
        // A fresh mark for each row, because mark_ would also count the warnings of the rows
        // before.
        const std::uint64_t before = Log::LastSeq();
        EXPECT_EQ(StringFormat(c.pattern, {7}), c.expected) << c.pattern;
        const std::vector<LogLine> lines = Log::Since(before);
        // An ASSERT, since lines[0] is read next and must exist; a failure here ends the test with
        // the remaining rows unchecked.
        ASSERT_EQ(lines.size(), 1u) << c.pattern;
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        // The warning has to quote the whole pattern, which is what lets a reader find the faulty
        // text.
        EXPECT_NE(lines[0].text.find("\"" + std::string(c.pattern) + "\""), std::string::npos)
            << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.reason), std::string::npos) << lines[0].text;
    }

    // Several bad placeholders: still one line, and the good ones are still filled in.
    const std::uint64_t before = Log::LastSeq();
    // Three faults here: no argument 5, the format 'bad', and the brace left open at the end. The
    // line accounts for one and counts the other two, while {0:00} still turns 4 into 04.
    EXPECT_EQ(StringFormat("{5} {0:00} {0:bad} {", {4}), "{5} 04 {0:bad} {");
    const std::vector<LogLine> lines = Log::Since(before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("and 2 more"), std::string::npos) << lines[0].text;

    // With an empty argument list even index 0 is out of range, so the placeholder stays.
    EXPECT_EQ(StringFormat("{0}", {}), "{0}");
}

// Minutes are never carried into hours: 120 and 59 give "120:59", as two digits are a minimum.
TEST(ClockTextTest, MinutesAndSecondsWithTwoDigitsAtLeast) {
    struct Case {
        int minutes, seconds;
        const char* expected;
    };
    const Case cases[] = {
        {1, 5, "01:05"},  {0, 0, "00:00"},  {120, 59, "120:59"},
        {3, 20, "03:20"}, {2, 30, "02:30"}, {10, 0, "10:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClockText(c.minutes, c.seconds), c.expected) << c.minutes << ", " << c.seconds;
    }
}

}  // namespace
}  // namespace engine
