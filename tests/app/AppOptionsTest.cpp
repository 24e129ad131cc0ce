// The command line: every flag, both spellings of a value, and one clear line for each mistake.
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Supplies the program name that stands first in argv, so the tests list only the flags. The copy
// of args keeps the caller's row unchanged.
bool Parse(std::vector<const char*> args, AppOptions& out, std::string& error) {
    args.insert(args.begin(), "herocity");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data(), out, error);
}

// Parses an empty line first to pin the defaults, then a full line into the same object, with
// values that differ from those defaults so that a flag without effect would show.
TEST(AppOptionsTest, DefaultsAndEveryFlag) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(Parse({}, o, error)) << error;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_FLOAT_EQ(o.frameStep, 1.0f / 60.0f);
    EXPECT_TRUE(o.action.empty());  // nothing forced: the menu's mode and the endless flag choose
    EXPECT_TRUE(o.dataDir.empty());

    // Mixes "--seed=42" with "--data-dir /tmp/x" to cover both spellings. It also shows that
    // --headless and --windowed may stand together, while --windowed with --fullscreen is refused
    // below.
    ASSERT_TRUE(Parse({"--headless", "--script", "a.scn", "--seed=42", "--data-dir", "/tmp/x", "--dt", "0.02",
                       "--action=street", "--resolution", "1280x720", "--windowed"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a.scn");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_FLOAT_EQ(o.frameStep, 0.02f);
    EXPECT_EQ(o.action, "street");
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_TRUE(o.windowed);

    // A scenario in a window, then frames timed there.
    AppOptions w;
    // A fresh object, so headless is not carried over from the line above: --script is allowed
    // here through --windowed, and --bench-frames would be refused with --headless.
    ASSERT_TRUE(Parse({"--windowed", "--script", "a.scn", "--bench-frames", "300"}, w, error)) << error;
    EXPECT_FALSE(w.headless);
    EXPECT_EQ(w.script, "a.scn");
    EXPECT_EQ(w.benchFrames, 300);

    AppOptions h;
    // Asking for help is no mistake: Parse succeeds and leaves it to the caller to look at help.
    ASSERT_TRUE(Parse({"--help"}, h, error));
    EXPECT_TRUE(h.help);
    EXPECT_NE(AppOptions::Usage().find("--action rescue|street"), std::string::npos);
}

TEST(AppOptionsTest, MistakesGetOneLineNamingTheFlag) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // The --dt rows probe the edges of 0.0001..0.25: 0.00009 lies just below and 0.5 above. 1e-50
    // is too small for a float and would turn into 0, and nan compares false with both bounds, so
    // a plain below-or-above test would let it pass. "12abc" starts with a valid number, so the
    // whole word has to be checked.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--seed"}, "--seed needs a number"},
        {{"--seed", "-3"}, "--seed expects a whole number"},
        {{"--seed", "12abc"}, "--seed expects a whole number"},
        {{"--dt", "0"}, "--dt expects seconds per frame"},
        {{"--dt", "nan"}, "--dt expects seconds per frame"},
        {{"--dt=2"}, "--dt expects seconds per frame"},
        {{"--dt", "1e-50"}, "--dt expects seconds per frame 0.0001..0.25 (e.g. 0.0166667), got '1e-50'"},
        {{"--dt", "0.00009"}, "--dt expects seconds per frame 0.0001..0.25"},
        {{"--dt", "0.5"}, "--dt expects seconds per frame 0.0001..0.25"},
        {{"--resolution", "1280"}, "--resolution expects WxH"},
        {{"--resolution", "10x10"}, "--resolution expects WxH"},
        {{"--action", "race"}, "--action expects rescue or street, got 'race'"},
        {{"--windowed", "--fullscreen"}, "cannot be used together"},
        {{"--script", "a.scn"}, "--script needs --headless (no window) or --windowed"},
        {{"--bench-frames", "0"}, "--bench-frames expects a number of frames 1..1000000, got '0'"},
        {{"--headless", "--bench-frames", "10"}, "--bench-frames times frames in a window: drop --headless"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--data-dir="}, "--data-dir needs a directory"},
    };
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.args[0];
        // A part of the message is enough, so most rows leave out the tail that quotes the value.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.args[0] << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
