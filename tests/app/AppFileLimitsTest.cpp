// The real program against what the system can do to its data dir: a file-size limit (ulimit -f, as a
// full disk would do it) and a FIFO where the saved progress belongs. It must answer with its own words
// and an exit code, never die silently by a signal or hang.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/engine/store/ScratchDir.h"

namespace {

// Runs `herocity ARGS` through sh with `prelude` before it (e.g. a ulimit); returns what it printed on
// both streams and, last, "exit N" (a signal shows as 128 + its number; a hang as timeout's 124).
std::string RunGame(const std::string& prelude, const std::string& args) {
    const std::string command = "sh -c '" + prelude + "; exec timeout 30 \"$0\" \"$@\"' '" +
                                std::string(HEROCITY_BINARY) + "' " + args + " 2>&1; echo \"exit $?\"";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return "popen failed";
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    pclose(out);
    return text;
}

class AppFileLimitsTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(HEROCITY_BINARY)) GTEST_SKIP() << "build the herocity target first";
    }
    storetest::ScratchDir dir_;
};

// At a file-size limit the write fails with EFBIG instead of SIGXFSZ killing the game: the console says
// the value was not saved, and the run ends with an exit code.
TEST_F(AppFileLimitsTest, AFileSizeLimitIsAnErrorNotASignal) {
    const std::filesystem::path script = dir_ / "big.scn";
    storetest::WriteBytes(script, "prefs set Small 1\nprefs set Big \"" + std::string(300 * 1024, 'x') + "\"\n");
    const std::string text =
        RunGame("ulimit -f 128", "--headless --script '" + script.string() + "' --data-dir '" + (dir_ / "data").string() + "'");
    EXPECT_NE(text.find("ERROR " + script.string() + ":2: prefs set Big was not saved: "), std::string::npos) << text;
    EXPECT_EQ(text.find("killed"), std::string::npos) << text;
    EXPECT_NE(text.find("scenario: 0 passed, 0 failed\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("exit 1\n")) << text;
}

TEST_F(AppFileLimitsTest, AFifoInPlaceOfTheSavedProgressIsRefusedAtOnce) {
    const std::filesystem::path data = dir_ / "data";
    std::filesystem::create_directories(data);
    ASSERT_EQ(mkfifo((data / "progress.db").c_str(), 0644), 0);
    const std::filesystem::path script = dir_ / "quit.scn";
    storetest::WriteBytes(script, "quit\n");
    const std::string text = RunGame("true", "--headless --script '" + script.string() + "' --data-dir '" + data.string() + "'");
    EXPECT_NE(text.find("'" + (data / "progress.db").string() + "' is a FIFO (named pipe), not a regular file"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("exit 1\n"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::is_fifo(data / "progress.db"));
}

}  // namespace
