// Ad policy words as the console and the settings give them: any subset, each once; bad words leave the
// policy alone with one clear reason.
#include <gtest/gtest.h>

#include "engine/sdk/AdPolicy.h"

namespace {

using engine::AdOutcome;
using engine::AdPolicy;

// The rejection test below compares against this same text, so a changed default has to be changed
// there too.
TEST(AdPolicyTest, DefaultsAreFillAtOnceAndWaitForTheConsole) {
    AdPolicy p;
    EXPECT_EQ(p.ToString(), "fill=always latency=0 outcome=manual");
}

// Each case first parses a full policy and then its own words over it. What a case does not name
// must come through from that first policy, not from the defaults.
TEST(AdPolicyTest, ParsesAnySubsetOverTheCurrentPolicy) {
    struct Case {
        std::vector<std::string> words;
        const char* result;
    };
    // For example, fill=0.25 with outcome=complete keeps the latency of 1.5. The value fill=1
    // prints as 1 and not as always, and an empty list succeeds and changes nothing.
    const Case cases[] = {
        {{"fill=never"}, "fill=never latency=1.5 outcome=skip"},
        {{"fill=0.25", "outcome=complete"}, "fill=0.25 latency=1.5 outcome=complete"},
        {{"latency=0", "outcome=fail", "fill=always"}, "fill=always latency=0 outcome=fail"},
        {{"fill=1"}, "fill=1 latency=1.5 outcome=skip"},
        {{"outcome=manual"}, "fill=0.5 latency=1.5 outcome=manual"},
        {{}, "fill=0.5 latency=1.5 outcome=skip"},
    };
    for (const Case& c : cases) {
        AdPolicy p;
        std::string error;
        // All three values differ from the defaults, so a Parse that reset unnamed settings would
        // show up in the result.
        ASSERT_TRUE(AdPolicy::Parse({"fill=0.5", "latency=1.5", "outcome=skip"}, p, error)) << error;
        ASSERT_TRUE(AdPolicy::Parse(c.words, p, error)) << error;
        EXPECT_EQ(p.ToString(), c.result);
    }
}

TEST(AdPolicyTest, RejectsBadWordsAndKeepsThePolicy) {
    struct Case {
        std::vector<std::string> words;
        const char* why;
    };
    // Some entries hold the whole message and others just a part, as the check is a search. A word
    // without a key, such as a bare never, counts as an unknown setting.
    const Case cases[] = {
        {{"fill=sometimes"}, "fill takes always, never or a probability 0..1, got 'sometimes'"},
        {{"fill=1.5"}, "fill takes always, never or a probability 0..1, got '1.5'"},
        {{"fill=-0.1"}, "a probability 0..1"},
        {{"latency=-1"}, "latency takes seconds (a number >= 0), got '-1'"},
        {{"latency=soon"}, "latency takes seconds"},
        {{"outcome=watch"}, "outcome takes manual, complete, skip or fail, got 'watch'"},
        {{"speed=2"}, "unknown ad policy setting 'speed=2'"},
        {{"never"}, "unknown ad policy setting 'never'"},
        {{"outcome=skip", "latency=2", "latency=3"}, "ad policy setting 'latency' is given twice"},
    };
    for (const Case& c : cases) {
        AdPolicy p;
        std::string error;
        EXPECT_FALSE(AdPolicy::Parse(c.words, p, error)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // The last case matters most here: outcome=skip and latency=2 are good words that come
        // before the repeated one, and even they must leave no trace. Either the whole list is
        // applied or none of it.
        EXPECT_EQ(p.ToString(), "fill=always latency=0 outcome=manual") << "unchanged: " << c.why;
    }
}

}  // namespace
