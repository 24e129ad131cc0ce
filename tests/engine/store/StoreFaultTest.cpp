// What the disk and the system can do to saved progress: a store the player cannot write, a full disk
// (a file-size limit in a child process stands in for it: no tmpfs for an unprivileged test), special
// files where the store belongs. The rules: an intact file is never moved aside, "ok" is never said of a
// write that is not on disk, nothing blocks, and the failure is reported once.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/console/Console.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/engine/store/FileFlags.h"
#include "tests/engine/store/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Store;
using storetest::Findings;
using storetest::ReadBytes;
using storetest::RunInChild;
using storetest::ScratchDir;
using storetest::SetImmutable;

constexpr uid_t kNobody = 65534;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Runs `script` on a console over `store` (a bare world: prefs need nothing else); returns the transcript.
std::string RunConsole(Store& store, const std::string& script, int* code = nullptr) {
    engine::World world;
    std::ostringstream out;
    engine::Console::Options options;
    options.source = "t.scn";
    options.testStore = true;
    engine::Console console(world, &store, out, options);
    std::istringstream in(script);
    int exit = console.Run(in);
    if (code != nullptr) *code = exit;
    return out.str();
}


// --- A store that can be read but not written --------------------------------------------------------
//
// Root ignores file modes, and the tests run as root here and in CI: so the file is made unwritable for
// the player the way it happens on a player's machine (mode 0444, owned by another user, or in a folder
// the player cannot write), and the store is opened by a child that has dropped to the user `nobody`.
// Run as an ordinary user, the child keeps its user and the modes alone do it. The immutable attribute
// (chattr +i) is the one case that binds root itself; it is skipped where the file system lacks it.

struct ReadOnlyCase {
    const char* name;
    bool immutable;    // chattr +i instead of the modes
    bool lockedFolder; // the folder is read-only too: SQLite cannot create its -shm beside the file
    friend void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }
};

class StoreReadOnlyTest : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(StoreReadOnlyTest, IntactUnwritableStoreIsReadAndKeptByteForByte) {
    const ReadOnlyCase& c = GetParam();
    ScratchDir scratch;
    const fs::path dir = scratch / "data";
    const fs::path file = dir / "progress.db";
    {
        auto store = Store::Open(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("Cash", 250);
        store->SetString("Panel", "carSelection");
    }
    const std::string bytes = ReadBytes(file);
    ASSERT_FALSE(bytes.empty());

    const bool asRoot = ::geteuid() == 0;
    if (c.immutable) {
        if (!SetImmutable(file, true)) GTEST_SKIP() << "no immutable attribute on this file system";
    } else {
        fs::permissions(scratch.Path(), fs::perms::all);  // nobody must reach the folder
        fs::permissions(dir, c.lockedFolder ? fs::perms(0555) : fs::perms::all);
        fs::permissions(file, fs::perms(0444));
    }

    std::string found = RunInChild([&] {
        Findings f;
        alarm(20);
        if (!c.immutable && asRoot && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return std::string("cannot become nobody\n");
        engine::Log::SetEcho(false);
        std::uint64_t mark = engine::Log::LastSeq();
        std::string error;
        auto store = Store::Open(file, &error);
        if (!store) return "Open gave null: " + error + "\n";
        f.Check(store->ReadOnly(), "the store is not read-only");
        f.Check(store->GetInt("Cash") == 250, "Cash is " + std::to_string(store->GetInt("Cash")));
        f.Check(store->GetString("Panel") == "carSelection", "Panel is '" + store->GetString("Panel") + "'");
        int warnings = 0;
        for (const auto& line : engine::Log::Since(mark)) {
            f.Check(line.level != engine::LogLevel::Error, "an Error line: " + line.text);
            if (line.level == engine::LogLevel::Warning && Contains(line.text, "'" + file.string() + "'") &&
                Contains(line.text, "will not be saved"))
                ++warnings;
        }
        f.Check(warnings == 1, "the player is told " + std::to_string(warnings) + " times that progress is not saved");

        mark = engine::Log::LastSeq();
        f.Check(!store->SetInt("Cash", 5, &error), "a write to a read-only store said it was saved");
        f.Check(Contains(error, "read-only"), "the write's error: " + error);
        f.Check(store->GetInt("Cash") == 5, "the value does not hold for the run");
        std::string transcript = RunConsole(*store, "prefs set Cash 7\n");
        f.Check(transcript.rfind("ERROR t.scn:1: prefs set Cash was not saved: ", 0) == 0 && Contains(transcript, "read-only"),
                "the console said: " + transcript);
        f.Check(engine::Log::Since(mark).empty(), "writes to a store already reported read-only log again");
        store.reset();
        return f.Text();
    });
    if (c.immutable) SetImmutable(file, false);
    fs::permissions(dir, fs::perms::all);
    fs::permissions(file, fs::perms(0644));
    EXPECT_EQ(found, "");

    EXPECT_TRUE(ReadBytes(file) == bytes) << "the unwritable store changed";
    EXPECT_FALSE(fs::exists(dir / "progress.db.corrupt-1"));
    auto store = Store::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->ReadOnly());
    EXPECT_EQ(store->GetInt("Cash"), 250);
}

INSTANTIATE_TEST_SUITE_P(Store, StoreReadOnlyTest,
                         testing::Values(ReadOnlyCase{"Mode0444OfAnotherUser", false, false},
                                         ReadOnlyCase{"InAReadOnlyFolder", false, true},
                                         ReadOnlyCase{"ImmutableAttribute", true, false}),
                         [](const testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.name); });

// --- A full disk ----------------------------------------------------------------------------------------
//
// RLIMIT_FSIZE in a child: every write past the limit fails with EFBIG, as on a full disk (SIGXFSZ is
// ignored, as the game does at start). The limit is then lifted, as when the player frees space.

// In the child: ignore SIGXFSZ as the game does at start, quiet the log, and give up after 20 s.
void StartChild() {
    alarm(20);
    std::signal(SIGXFSZ, SIG_IGN);
    engine::Log::SetEcho(false);
}

// Lowers the file-size limit to 1 byte: from now on every write fails. Returns the limit to restore.
rlimit FillTheDisk() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit full{1, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    return limit;
}

TEST(StoreFullDiskTest, FailedWritesAreNeverOkAndAreWrittenWithTheNextChange) {
    ScratchDir dir;
    const fs::path file = dir / "progress.db";
    {
        auto store = Store::Open(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("Cash", 100);
    }

    std::string found = RunInChild([&] {
        Findings f;
        StartChild();
        auto store = Store::Open(file);
        if (!store) return std::string("Open gave null\n");
        const rlimit limit = FillTheDisk();

        std::uint64_t mark = engine::Log::LastSeq();
        int code = 0;
        std::string transcript = RunConsole(*store, "prefs set Cash 7\n", &code);
        f.Check(transcript.rfind("ERROR t.scn:1: prefs set Cash was not saved: ", 0) == 0 && code == 1,
                "on a full disk the console said: " + transcript);
        transcript = RunConsole(*store, "prefs set \"Hero 2\" 1\n");
        f.Check(transcript.rfind("ERROR t.scn:1: prefs set \"Hero 2\" was not saved: ", 0) == 0,
                "a second failing write said: " + transcript);
        f.Check(store->GetInt("Cash") == 7, "the failed value does not hold for the run");
        int errors = 0;
        for (const auto& line : engine::Log::Since(mark)) errors += line.level == engine::LogLevel::Error;
        f.Check(errors == 1, "failing writes logged " + std::to_string(errors) + " Error lines, not one");

        setrlimit(RLIMIT_FSIZE, &limit);
        transcript = RunConsole(*store, "prefs set Music 1\n", &code);
        f.Check(code == 0 && Contains(transcript, "scenario: 0 passed, 0 failed"), "with room again: " + transcript);
        // _exit without closing the store: what "ok" covered must be in the file as a kill leaves it.
        return f.Text();
    });
    EXPECT_EQ(found, "");

    auto store = Store::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Music"), 1);
    EXPECT_EQ(store->GetInt("Cash"), 7) << "a change held after a failed write was lost";
    EXPECT_EQ(store->GetInt("Hero 2"), 1);
    EXPECT_FALSE(fs::exists(dir / "progress.db.corrupt-1"));
}

// A failure at close is the last chance: the held changes are written then, or the loss is logged.
TEST(StoreFullDiskTest, ChangesHeldAtCloseAreWrittenThenOrReported) {
    ScratchDir dir;
    const fs::path file = dir / "progress.db";
    std::string found = RunInChild([&] {
        Findings f;
        StartChild();
        auto store = Store::Open(file);
        if (!store) return std::string("Open gave null\n");
        store->SetInt("Cash", 1);
        const rlimit limit = FillTheDisk();
        f.Check(!store->SetInt("Cash", 2), "a write past the limit succeeded");
        setrlimit(RLIMIT_FSIZE, &limit);
        store.reset();
        return f.Text();
    });
    EXPECT_EQ(found, "");
    EXPECT_EQ(Store::Open(file)->GetInt("Cash"), 2);
}

// --- Special files where the store belongs ---------------------------------------------------------------

struct SpecialCase {
    const char* name;
    const char* suffix;  // which of the store's files is special
    const char* kind;    // as the message names it
    friend void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }
};

class StoreSpecialFileTest : public testing::TestWithParam<SpecialCase> {};

void MakeSpecial(const std::string& kind, const fs::path& path) {
    if (kind == "a FIFO (named pipe)") {
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << std::strerror(errno);
    } else if (kind == "a character device") {
        fs::create_symlink("/dev/null", path);
    } else {
        int s = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.string().size(), sizeof address.sun_path);
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
        close(s);
    }
}

// Refused at once (a child with an alarm: a blocking open would hang the test), with the path, and left
// where it is.
TEST_P(StoreSpecialFileTest, IsRefusedWithoutBlockingAndLeftInPlace) {
    const SpecialCase& c = GetParam();
    // Short: a socket's path must fit in 108 bytes.
    const fs::path dir = fs::temp_directory_path() / ("hcs-" + std::to_string(getpid()) + "-" + c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "progress.db";
    if (std::string(c.suffix).empty()) {
        MakeSpecial(c.kind, file);
    } else {
        Store::Open(file)->SetInt("Cash", 9);
        MakeSpecial(c.kind, fs::path(file.string() + c.suffix));
    }
    ASSERT_FALSE(HasFatalFailure());
    const fs::path special = file.string() + c.suffix;

    std::string found = RunInChild([&] {
        Findings f;
        alarm(10);
        engine::Log::SetEcho(false);
        std::uint64_t mark = engine::Log::LastSeq();
        std::string error;
        auto store = Store::Open(file, &error);
        f.Check(store == nullptr, "a store was opened");
        f.Check(Contains(error, "'" + special.string() + "' is " + c.kind), "the error: " + error);
        int errors = 0;
        for (const auto& line : engine::Log::Since(mark)) errors += line.level == engine::LogLevel::Error;
        f.Check(errors == 1, std::to_string(errors) + " Error lines");
        return f.Text();
    });
    EXPECT_EQ(found, "");
    std::error_code ec;
    EXPECT_TRUE(fs::exists(fs::symlink_status(special, ec))) << "the special file was moved";
    EXPECT_FALSE(fs::exists(dir / "progress.db.corrupt-1"));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Store, StoreSpecialFileTest,
                         testing::Values(SpecialCase{"Fifo", "", "a FIFO (named pipe)"},
                                         SpecialCase{"Device", "", "a character device"},
                                         SpecialCase{"Socket", "", "a socket"},
                                         SpecialCase{"FifoAsItsWal", "-wal", "a FIFO (named pipe)"}),
                         [](const testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

}  // namespace
