/*
 * Checks the three places a log line can go: a numbered in-memory history, a rotating file and
 * standard error. The log is shared by the whole process and its sequence numbers run on from test
 * to test, so a test notes Log::LastSeq() first and then reads only what Log::Since() returns
 * after that mark. Tests that check file contents call Log::Close() before reading them back. The
 * fixture turns the echo off and gives each test its own directory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Quiet lines, a fresh temp dir, and the log file closed again whatever the test did.
class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The process id and test name keep test runs that overlap from sharing a directory. The
        // remove_all that follows clears what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("herocity-log-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The log is closed before its directory is deleted, so the next test does not start with
        // a file still open from this one.
        Log::Close();
        Log::SetEcho(true);
        fs::remove_all(dir_);
    }

    static std::vector<std::string> FileLines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        // A file that cannot be opened yields an empty list, so callers check the line count
        // before they index.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Splits "2024-05-01 18:04:09.250 [I] text" into its timestamp check and the rest.
    static bool StripTimestamp(const std::string& line, std::string* rest) {
        // In the pattern d stands for any digit and every other character must match itself. Only
        // the form is checked, so a month of 99 would pass.
        const std::string_view shape = "dddd-dd-dd dd:dd:dd.ddd ";
        // Shorter lines are rejected here because the loop indexes the line by the pattern's 24
        // positions.
        if (line.size() < shape.size()) return false;
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const bool digit = line[i] >= '0' && line[i] <= '9';
            if (shape[i] == 'd' ? !digit : line[i] != shape[i]) return false;
        }
        *rest = line.substr(shape.size());
        return true;
    }

    fs::path dir_;
};

TEST_F(LogTest, OpenWritesOpeningLineAndFileGetsTimestampedLines) {
    // Neither logs nor nested exists yet, so Open has to create the missing parents.
    const fs::path file = dir_ / "logs" / "nested" / "herocity.log";
    const std::uint64_t mark = Log::LastSeq();
    // The largest seed shows that it is printed as an unsigned 64-bit number; a signed conversion
    // would give -1.
    ASSERT_TRUE(Log::Open(file, "0.1.0", "/home/ann/.local/share/herocity", UINT64_MAX));
    Log::Info("hero spawned");
    Log::Warning("enemy list empty");
    Log::Error("scene missing");
    Log::Write(LogLevel::Info, "via Write");
    Log::Close();
    Log::Info("after close");

    const std::vector<LogLine> lines = Log::Since(mark);
    // Six lines in memory against five in the file: the opening line and four messages reach both,
    // while the line logged after Close is kept in memory only.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text,
              "Hero City 0.1.0 data dir /home/ann/.local/share/herocity seed 18446744073709551615");

    const std::vector<std::string> fileLines = FileLines(file);
    const std::vector<std::string> expected = {
        "[I] Hero City 0.1.0 data dir /home/ann/.local/share/herocity seed 18446744073709551615",
        "[I] hero spawned",
        "[W] enemy list empty",
        "[E] scene missing",
        "[I] via Write",
    };
    ASSERT_EQ(fileLines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::string rest;
        ASSERT_TRUE(StripTimestamp(fileLines[i], &rest)) << fileLines[i];
        EXPECT_EQ(rest, expected[i]);
    }
}

TEST_F(LogTest, OpenAppendsToAnExistingFile) {
    const fs::path file = dir_ / "herocity.log";
    ASSERT_TRUE(Log::Open(file, "0.1.0", dir_, 1));
    Log::Info("first run");
    Log::Close();
    ASSERT_TRUE(Log::Open(file, "0.1.0", dir_, 2));
    Log::Info("second run");
    Log::Close();

    const std::vector<std::string> lines = FileLines(file);
    // Two runs with an opening line and one message each make four lines. If the second Open
    // truncated the file, only two would be left.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("seed 1"), std::string::npos);
    EXPECT_NE(lines[1].find("[I] first run"), std::string::npos);
    EXPECT_NE(lines[2].find("seed 2"), std::string::npos);
    EXPECT_NE(lines[3].find("[I] second run"), std::string::npos);
}

// The file is cut at 1 MB while writing and at the next Open; three older files are kept, newest .1, and
// no line is split or lost between the files that are kept.
TEST_F(LogTest, FileRotatesAtOneMegabyteKeepingThreeOldFiles) {
    const fs::path file = dir_ / "herocity.log";
    const auto old = [&](int n) { return fs::path(file.string() + "." + std::to_string(n)); };
    // With a five-digit number a line takes 24 bytes of timestamp, 4 of tag, 11 for the numbered
    // text and its spaces, 200 of padding and a newline: 240 in all.
    const std::string pad(200, 'x');  // a line of some 240 bytes with its timestamp
    ASSERT_TRUE(Log::Open(file, "0.1.0", dir_, 1));
    constexpr int kLines = 20000;     // some 4.8 MB: five files' worth, so one is dropped
    for (int i = 0; i < kLines; ++i) Log::Info("line " + std::to_string(i) + " " + pad);
    Log::Close();

    EXPECT_FALSE(fs::exists(old(4)));
    int expected = kLines - 1;  // walking from the newest line back
    // The files go from newest to oldest and each is read backwards, with one counter running
    // through all of them. A line lost, repeated or split where two files meet breaks the count.
    for (const fs::path& f : {file, old(1), old(2), old(3)}) {
        ASSERT_TRUE(fs::exists(f)) << f;
        // A file may pass 1 MB by the line that fills it, some 240 bytes, so 300 is enough slack.
        // With the lower bound on old files below, this pins the cut to the first line that
        // reaches the limit.
        EXPECT_LE(fs::file_size(f), (1u << 20) + 300u) << f;
        std::vector<std::string> lines = FileLines(f);
        ASSERT_FALSE(lines.empty()) << f;
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (it->find("seed 1") != std::string::npos) continue;  // the opening line
            ASSERT_NE(it->find("[I] line " + std::to_string(expected) + " " + pad), std::string::npos) << f << ": " << *it;
            --expected;
        }
        if (f != file) {
            EXPECT_GE(fs::file_size(f), 1u << 20) << f << " was cut early";
        }
    }
    // The counter stops at the newest dropped line. A full file holds some 4,400 lines, so about
    // that many are gone.
    EXPECT_GT(expected, 0) << "the oldest lines should have been dropped with the fourth old file";

    // A full file left by an earlier run is moved aside at Open, before the opening line.
    fs::resize_file(file, (1u << 20) + 10);
    ASSERT_TRUE(Log::Open(file, "0.1.0", dir_, 2));
    Log::Close();
    // The exact size shows that the file was moved whole, with no opening line added to it first.
    EXPECT_EQ(fs::file_size(old(1)), (1u << 20) + 10);
    ASSERT_EQ(FileLines(file).size(), 1u);
    EXPECT_NE(FileLines(file)[0].find("seed 2"), std::string::npos);
}

TEST_F(LogTest, SinceReturnsOnlyNewerLines) {
    const std::uint64_t mark = Log::LastSeq();
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");

    const std::vector<LogLine> all = Log::Since(mark);
    ASSERT_EQ(all.size(), 3u);
    const LogLevel levels[] = {LogLevel::Info, LogLevel::Warning, LogLevel::Error};
    const char* texts[] = {"one", "two", "three"};
    for (std::size_t i = 0; i < 3; ++i) {
        // Numbers rise by one per line, so the first line after the mark is mark + 1.
        EXPECT_EQ(all[i].seq, mark + 1 + i);
        EXPECT_EQ(all[i].level, levels[i]);
        EXPECT_EQ(all[i].text, texts[i]);
    }
    EXPECT_EQ(Log::LastSeq(), mark + 3);

    // The mark itself is excluded: of mark + 1 to mark + 3, only the last is newer than mark + 2.
    const std::vector<LogLine> later = Log::Since(mark + 2);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].text, "three");
    EXPECT_TRUE(Log::Since(Log::LastSeq()).empty());
    // A mark beyond the newest line must give an empty list too, not wrap around to a huge count.
    EXPECT_TRUE(Log::Since(Log::LastSeq() + 100).empty());
}

TEST_F(LogTest, KeepsOnlyTheNewestTenThousandLines) {
    const std::uint64_t mark = Log::LastSeq();
    for (int i = 0; i < 10050; ++i) Log::Info("line " + std::to_string(i));

    // The mark is older than anything still held: everything held comes back, oldest first.
    const std::vector<LogLine> held = Log::Since(mark);
    ASSERT_EQ(held.size(), 10000u);
    EXPECT_EQ(held.front().text, "line 50");
    EXPECT_EQ(held.front().seq, mark + 51);
    EXPECT_EQ(held.back().text, "line 10049");
    EXPECT_EQ(held.back().seq, Log::LastSeq());
    EXPECT_EQ(Log::Since(0).size(), 10000u);

    const std::vector<LogLine> tail = Log::Since(Log::LastSeq() - 2);
    ASSERT_EQ(tail.size(), 2u);
    EXPECT_EQ(tail[0].text, "line 10048");
}

TEST_F(LogTest, OpenOnUnwritablePathFailsAndLoggingGoesOn) {
    // A plain file where a directory should be: fails even for root, unlike permission bits.
    const fs::path blocker = dir_ / "blocker";
    // The unnamed stream closes at once, so the blocker exists as a plain file before Open is
    // tried.
    std::ofstream(blocker) << "x";
    const fs::path file = blocker / "logs" / "herocity.log";

    const std::uint64_t mark = Log::LastSeq();
    EXPECT_FALSE(Log::Open(file, "0.1.0", dir_, 9));
    Log::Warning("still here");

    const std::vector<LogLine> lines = Log::Since(mark);
    // The count is a lower bound, and only the first and last lines are checked, so a failed Open
    // may log more than one line.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front().level, LogLevel::Error);
    EXPECT_NE(lines.front().text.find((blocker / "logs").string()), std::string::npos) << lines.front().text;
    EXPECT_NE(lines.front().text.find("Not a directory"), std::string::npos) << lines.front().text;
    EXPECT_EQ(lines.back().text, "still here");

    // A directory where the file should be fails at the open itself.
    const std::uint64_t mark2 = Log::LastSeq();
    // The parent directory exists here, so the failure comes from opening the file, and the
    // message names the file's path instead of a directory to be created.
    EXPECT_FALSE(Log::Open(dir_, "0.1.0", dir_, 9));
    const std::vector<LogLine> openLines = Log::Since(mark2);
    ASSERT_FALSE(openLines.empty());
    EXPECT_EQ(openLines.front().level, LogLevel::Error);
    EXPECT_NE(openLines.front().text.find("'" + dir_.string() + "'"), std::string::npos)
        << openLines.front().text;
    EXPECT_NE(openLines.front().text.find("Is a directory"), std::string::npos) << openLines.front().text;

    // And a good path afterwards works as usual.
    const fs::path good = dir_ / "good.log";
    EXPECT_TRUE(Log::Open(good, "0.1.0", dir_, 9));
    Log::Info("recovered");
    Log::Close();
    const std::vector<std::string> fileLines = FileLines(good);
    ASSERT_EQ(fileLines.size(), 2u);
    EXPECT_NE(fileLines[1].find("[I] recovered"), std::string::npos);
}

TEST_F(LogTest, EchoWritesTaggedLinesToStandardError) {
    Log::SetEcho(true);
    ::testing::internal::CaptureStderr();
    Log::Info("shown");
    Log::Warning("careful");
    Log::Error("broken");
    // The echo goes off while standard error is still captured, so a stray hidden line would show
    // up in the comparison.
    Log::SetEcho(false);
    Log::Info("hidden");
    // Echoed lines carry the level tag but no timestamp, unlike those in the file.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[I] shown\n[W] careful\n[E] broken\n");
}

TEST_F(LogTest, LinesFromManyThreadsStayWholeAndNumbered) {
    const fs::path file = dir_ / "threads.log";
    ASSERT_TRUE(Log::Open(file, "0.1.0", dir_, 3));
    // The mark is taken after Open, so the opening line counts in the file but not in the lines
    // read from memory.
    const std::uint64_t mark = Log::LastSeq();
    constexpr int kThreads = 4;
    // Four threads with 1000 lines each make 4000, well under the 10000 lines kept in memory, so
    // none is dropped.
    constexpr int kLinesEach = 1000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop variable changes while the threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i) {
                Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i) + " end");
            }
        });
    }
    // All threads must finish before Close, or late lines would miss the file.
    for (std::thread& thread : threads) thread.join();
    Log::Close();

    const std::vector<LogLine> lines = Log::Since(mark);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesEach));
    std::set<std::string> texts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].seq, mark + 1 + i);
        texts.insert(lines[i].text);
    }
    // Each text is unique by thread and line number, so a set as large as the list means no line
    // was stored twice.
    EXPECT_EQ(texts.size(), lines.size());

    // One opening line plus every thread line, none torn or merged.
    const std::vector<std::string> fileLines = FileLines(file);
    ASSERT_EQ(fileLines.size(), lines.size() + 1);
    std::set<std::string> fileTexts;
    for (std::size_t i = 1; i < fileLines.size(); ++i) {
        std::string rest;
        ASSERT_TRUE(StripTimestamp(fileLines[i], &rest)) << fileLines[i];
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        ASSERT_EQ(rest.rfind("[I] ", 0), 0u) << fileLines[i];
        fileTexts.insert(rest.substr(4));
    }
    EXPECT_EQ(fileTexts, texts);
}

}  // namespace
}  // namespace engine
