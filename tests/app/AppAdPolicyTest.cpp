// --ad-policy: the console's `ads policy NET ...` words on the command line, checked when the line is
// read (one line and exit code 2 for a mistake) and applied in order to the world's simulated networks.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppMain.h"
#include "app/AppOptions.h"
#include "engine/core/World.h"
#include "engine/sdk/AdNetworks.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/store/ScratchDir.h"
#include "support/WorldFixture.h"

namespace {

using engine::AdNetwork;

// Puts the program name in front, as argv[0] would hold it. args is taken by value, so the
// insertion does not change the table row a test passes in.
bool Parse(std::vector<const char*> args, AppOptions& out, std::string& error) {
    args.insert(args.begin(), "herocity");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data(), out, error);
}

class AppAdPolicyTest : public testing_support::WorldFixture {
  protected:
    // Gives the whole policy as one KEY=VALUE text, so a single comparison covers fill, latency
    // and outcome and also shows a setting that changed by mistake.
    std::string PolicyOf(AdNetwork network) {
        return world->EnsureSystem<engine::AdNetworks>().Simulated(network)->policy().ToString();
    }
};

// Checks the two stages apart: Parse only collects one entry per flag, and ApplyAdPolicies then
// changes the world's networks.
TEST_F(AppAdPolicyTest, RepeatedFlagsApplyInOrderOverTheNetworksOwnPolicy) {
    AppOptions o;
    std::string error;
    // The flag comes in both spellings, value as the next word and value after "=", and search is
    // named twice with another network in between.
    ASSERT_TRUE(Parse({"--ad-policy", "search fill=never latency=2", "--ad-policy=video outcome=complete",
                       "--ad-policy", "search fill=0.25"},
                      o, error))
        << error;
    // Three flags give three entries: the two for search are not merged while parsing. The network
    // name is split off, so words holds the settings alone.
    ASSERT_EQ(o.adPolicies.size(), 3u);
    EXPECT_EQ(o.adPolicies[1].network, AdNetwork::Video);
    EXPECT_EQ(o.adPolicies[1].words, std::vector<std::string>{"outcome=complete"});

    // Taken before the policies are applied, so the later comparison needs no fixed text for this
    // network's own policy.
    const std::string socialBefore = PolicyOf(AdNetwork::Social);
    ASSERT_TRUE(o.ApplyAdPolicies(world->EnsureSystem<engine::AdNetworks>(), error)) << error;
    // The second search flag changes the fill only: the latency of the first stays.
    EXPECT_EQ(PolicyOf(AdNetwork::Search), "fill=0.25 latency=2 outcome=manual");
    // The flag gave only the outcome; fill and latency are what the network had before.
    EXPECT_EQ(PolicyOf(AdNetwork::Video), "fill=always latency=0 outcome=complete");
    EXPECT_EQ(PolicyOf(AdNetwork::Social), socialBefore) << "a network no flag names keeps its policy";
}

TEST_F(AppAdPolicyTest, ABadValueIsOneLineNamingTheMistake) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // A missing network or setting, an unclosed quote or a fourth setting gets the general
    // "expects" line; otherwise the message names the wrong word. The last row also repeats fill,
    // yet it is the general line that is expected. Each text is searched for as a part of the
    // error, so a row may hold just its beginning.
    const Case cases[] = {
        {{"--ad-policy"}, "--ad-policy needs \"NET KEY=VALUE ...\""},
        {{"--ad-policy", "search"}, "--ad-policy expects \"NET fill="},
        {{"--ad-policy", ""}, "--ad-policy expects \"NET fill="},
        {{"--ad-policy", "radio fill=never"},
         "--ad-policy: unknown ad network 'radio' (search, social, video)"},
        {{"--ad-policy", "search fill=often"},
         "--ad-policy search: fill takes always, never or a probability 0..1, got 'often'"},
        {{"--ad-policy", "video latency=-1"},
         "--ad-policy video: latency takes seconds (a number >= 0), got '-1'"},
        {{"--ad-policy", "social outcome=fail outcome=skip"},
         "--ad-policy social: ad policy setting 'outcome' is given twice"},
        {{"--ad-policy", "social speed=3"}, "--ad-policy social: unknown ad policy setting 'speed=3'"},
        {{"--ad-policy", "search \"fill=never"}, "--ad-policy expects"},
        {{"--ad-policy", "search fill=never latency=0 outcome=skip fill=always"}, "--ad-policy expects"},
    };
    for (const Case& c : cases) {
        // The flag itself is the same in each row, so the trace shows its value; the first row has
        // none and falls back to the flag.
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
        AppOptions o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // A refused line must leave no policy behind that a caller could still apply.
        EXPECT_TRUE(o.adPolicies.empty());
    }
}

TEST_F(AppAdPolicyTest, TheProgramStopsWithCodeTwoOnABadValueAndListsTheFlagInItsHelp) {
    const char* bad[] = {"herocity", "--headless", "--ad-policy", "search fill=2"};
    testing::internal::CaptureStderr();
    // The count has to match the entries of bad. The 2 in "search fill=2" is a number but lies
    // outside 0..1, so the run ends while the options are read.
    EXPECT_EQ(RunApp(4, bad), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        err.find("herocity: --ad-policy search: fill takes always, never or a probability 0..1, got '2'"),
        std::string::npos)
        << err;

    EXPECT_NE(AppOptions::Usage().find("--ad-policy \"NET KEY=VALUE ...\""), std::string::npos);
    EXPECT_NE(AppOptions::Usage().find("repeatable"), std::string::npos);
}

// Runs the built binary through a shell, with two console commands piped to its input, to show
// that the flags are in force before the console reads its first line.
TEST_F(AppAdPolicyTest, TheRunningProgramHasThePolicyBeforeTheFirstCommand) {
    const std::filesystem::path binary = HEROCITY_BINARY;
    if (!std::filesystem::exists(binary)) GTEST_SKIP() << "build the herocity target first";
    // A data directory of its own keeps the run apart from progress saved elsewhere.
    storetest::ScratchDir dir;
    // The console answers a policy change with the whole policy: the flag's fill is already there.
    const std::string command =
        "printf 'ads policy search latency=1\\nquit\\n' | '" + binary.string() + "' --headless --data-dir '" +
        dir.Path().string() +
        "' --ad-policy 'search fill=never' --ad-policy 'search outcome=skip' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    // The game is the last command of the pipeline, so the shell's status is the game's: 0 means
    // it reached quit and ended normally. The output is read to its end first.
    EXPECT_EQ(pclose(out), 0);
    // Each part has its own source: fill and outcome from the two flags, latency from the piped
    // command.
    EXPECT_NE(text.find("ok fill=never latency=1 outcome=skip"), std::string::npos) << text;
}

}  // namespace
