/*
 * Checks what Store::Open does with a path that holds something other than a usable store. In the
 * parameterised test each case builds a broken file or folder, and the test then checks the log
 * line, the moved bytes and the store that replaces it. Separate tests cover the numbering of
 * moved files, the -wal and -shm sidecars and a zero-length file. Each test notes the log's
 * sequence number before the open it judges, so earlier lines do not count.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "tests/engine/store/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Store;
using storetest::ErrorsSince;
using storetest::ReadBytes;
using storetest::ScratchDir;
using storetest::WriteBytes;

// The same seed gives the same bytes, so a test can build the expected content again instead of
// keeping a copy.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

// Writes through SQLite directly, to put content in the file that does not come from Store. A
// failed ASSERT returns from this function only, so the caller has to check HasFatalFailure.
void RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message != nullptr ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// A real, closed store big enough to span many pages.
void MakeFullStore(const fs::path& file) {
    // Closed when the function returns, so callers cut or overwrite a file that no store has open.
    auto store = Store::Open(file);
    ASSERT_NE(store, nullptr);
    // The values alone take 2000 * 60 = 120000 bytes, more than 29 pages of 4096 bytes.
    for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(60, 'a' + i % 26));
}

struct CorruptCase {
    // Ends the generated test's name, so it must be unique and use only letters, digits or
    // underscores.
    const char* name;
    std::function<void(const fs::path&)> make;  // leaves an unusable store at the path
    const char* reason;                         // part of the reason the Error line must give
    // GoogleTest finds this by argument lookup and prints the name instead of the object's raw
    // bytes.
    friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }
};

class StoreCorruptionTest : public testing::TestWithParam<CorruptCase> {
  protected:
    fs::path File() const { return dir_ / "progress.db"; }

    ScratchDir dir_;
};

// Each broken file opens as a fresh, working store; its bytes survive untouched in .corrupt-1 and one
// Error line says which file, why and where it went.
TEST_P(StoreCorruptionTest, BrokenFileIsMovedAsideAndAFreshStoreOpens) {
    const CorruptCase& c = GetParam();
    c.make(File());
    ASSERT_FALSE(HasFatalFailure());
    const fs::path moved = dir_ / "progress.db.corrupt-1";
    // Looked up before the open, which moves the original away. A folder has no bytes of its own,
    // so the file inside it is compared instead.
    const bool isFolder = fs::is_directory(File());
    const std::string original = isFolder ? ReadBytes(File() / "inside.txt") : ReadBytes(File());

    std::uint64_t before = engine::Log::LastSeq();
    std::string error;
    auto store = Store::Open(File(), &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_TRUE(store->Keys().empty());

    auto errors = ErrorsSince(before);
    ASSERT_EQ(errors.size(), 1u);
    const std::string& line = errors[0].text;
    // The quotes matter: the moved path begins with the original path, so without the closing
    // quote the moved path alone would satisfy this check.
    EXPECT_NE(line.find("'" + File().string() + "'"), std::string::npos) << line;
    EXPECT_NE(line.find("'" + moved.string() + "'"), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
    EXPECT_TRUE((isFolder ? ReadBytes(moved / "inside.txt") : ReadBytes(moved)) == original)
        << "the moved file lost its bytes";

    store->SetInt("Cash", 5);
    // Closes the store so the next open reads the value from disk. That open must find nothing to
    // report or move.
    store.reset();
    before = engine::Log::LastSeq();
    store = Store::Open(File());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(ErrorsSince(before).empty());
    EXPECT_EQ(store->GetInt("Cash"), 5);
    EXPECT_FALSE(fs::exists(dir_ / "progress.db.corrupt-2"));
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreCorruptionTest,
    testing::Values(
        CorruptCase{"GarbageBytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(8192, 7)); },
                    "not a SQLite database"},
        CorruptCase{"ShortTextFile",
                    [](const fs::path& f) { WriteBytes(f, "my notes, not saved progress\n"); },
                    "not a SQLite database"},
        CorruptCase{"TruncatedDatabase",
                    [](const fs::path& f) {
                        MakeFullStore(f);
                        // The header at the start survives the cut, so the file still passes for
                        // SQLite but lacks pages it refers to.
                        fs::resize_file(f, fs::file_size(f) / 2);
                    },
                    "malformed"},
        CorruptCase{"DatabaseCutToItsFirstPage",
                    [](const fs::path& f) {
                        MakeFullStore(f);
                        // 4096 bytes is SQLite's default page size. The first page holds the
                        // schema, which still names a table whose pages are gone.
                        fs::resize_file(f, 4096);
                    },
                    "malformed"},
        CorruptCase{"OverwrittenPages",
                    [](const fs::path& f) {
                        MakeFullStore(f);
                        std::string bytes = ReadBytes(f);
                        std::string noise = RandomBytes(8192, 11);
                        // Swaps in as many bytes as it removes, so the length stays the same. The
                        // noise covers at least one whole page in the middle, while the header and
                        // schema at the start stay readable.
                        bytes.replace(bytes.size() / 2, noise.size(), noise);
                        WriteBytes(f, bytes);
                    },
                    "quick_check"},
        CorruptCase{
            "ForeignTable",
            [](const fs::path& f) {
                // A sound SQLite database, so only its table shows that it is not a store.
                RawExec(
                    f, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)");
            },
            "table 'scores'"},
        CorruptCase{"ProgressTableOfAnotherShape",
                    [](const fs::path& f) {
                        // The table name is right but the columns are not, so a check of the name
                        // alone would accept it.
                        RawExec(f,
                                "CREATE TABLE progress (key TEXT PRIMARY KEY, value BLOB);"
                                "INSERT INTO progress VALUES ('Cash', x'0a')");
                    },
                    "columns (key TEXT primary key, value BLOB)"},
        CorruptCase{"IntWiderThan32Bits",
                    [](const fs::path& f) {
                        MakeFullStore(f);
                        // SQLite integers hold 64 bits, so 5000000000 is stored without complaint
                        // although a 32-bit int ends at 2147483647. The full store supplies the
                        // table and has no 'Cash' key to clash with.
                        RawExec(f, "INSERT INTO progress VALUES ('Cash', 'int', 5000000000, NULL)");
                    },
                    "key 'Cash'"},
        CorruptCase{"FolderInItsPlace",
                    [](const fs::path& f) {
                        // The file inside shows whether the folder was moved with its contents.
                        fs::create_directories(f);
                        WriteBytes(f / "inside.txt", "kept");
                    },
                    "directory"}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST(StoreCorruptionNamingTest, SecondBreakageTakesTheNextFreeNameAndKeepsTheFirst) {
    ScratchDir dir;
    const fs::path file = dir / "progress.db";
    const std::string first = RandomBytes(4096, 1);
    const std::string second = RandomBytes(4096, 2);

    WriteBytes(file, first);
    // The temporary store closes at the end of this statement, before the next line overwrites its
    // file.
    ASSERT_NE(Store::Open(file), nullptr);
    WriteBytes(file, second);
    // Taken after the first breakage, so only the second move's Error line is counted.
    std::uint64_t before = engine::Log::LastSeq();
    ASSERT_NE(Store::Open(file), nullptr);

    EXPECT_TRUE(ReadBytes(dir / "progress.db.corrupt-1") == first) << dir / "progress.db.corrupt-1";
    EXPECT_TRUE(ReadBytes(dir / "progress.db.corrupt-2") == second) << dir / "progress.db.corrupt-2";
    auto errors = ErrorsSince(before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("progress.db.corrupt-2'"), std::string::npos) << errors[0].text;
}

// A -wal left beside a fresh database would be replayed into it, so the sidecars go with the file, and
// a name is free only when the file and all its sidecar names are.
TEST(StoreCorruptionNamingTest, SidecarFilesMoveWithTheFile) {
    ScratchDir dir;
    const fs::path file = dir / "progress.db";
    WriteBytes(file, RandomBytes(4096, 3));
    WriteBytes(dir / "progress.db-wal", RandomBytes(5000, 4));
    WriteBytes(dir / "progress.db-shm", RandomBytes(32768, 5));
    // Only the sidecar name of corrupt-1 is taken. The move must still skip that number and use
    // corrupt-2 for all three files.
    WriteBytes(dir / "progress.db.corrupt-1-wal", "left from an earlier move");

    std::uint64_t before = engine::Log::LastSeq();
    auto store = Store::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(ReadBytes(dir / "progress.db.corrupt-2") == RandomBytes(4096, 3))
        << dir / "progress.db.corrupt-2";
    EXPECT_TRUE(ReadBytes(dir / "progress.db.corrupt-2-wal") == RandomBytes(5000, 4))
        << dir / "progress.db.corrupt-2-wal";
    EXPECT_TRUE(ReadBytes(dir / "progress.db.corrupt-2-shm") == RandomBytes(32768, 5))
        << dir / "progress.db.corrupt-2-shm";
    // The older sidecar keeps its content, and no file has been put beside it under the skipped
    // number.
    EXPECT_EQ(ReadBytes(dir / "progress.db.corrupt-1-wal"), "left from an earlier move");
    EXPECT_FALSE(fs::exists(dir / "progress.db.corrupt-1"));
    auto errors = ErrorsSince(before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("-wal and -shm"), std::string::npos) << errors[0].text;
    EXPECT_TRUE(store->Keys().empty());
}

// SQLite treats an empty file as a new database: nothing to move, nothing to report.
TEST(StoreCorruptionNamingTest, ZeroLengthFileIsAFineEmptyStore) {
    ScratchDir dir;
    const fs::path file = dir / "progress.db";
    WriteBytes(file, "");
    std::uint64_t before = engine::Log::LastSeq();
    {
        // The inner block closes the store, so the open at the end of the test reads 'Sound' back
        // from disk.
        auto store = Store::Open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->Keys().empty());
        store->SetInt("Sound", 1);
    }
    EXPECT_TRUE(ErrorsSince(before).empty());
    EXPECT_FALSE(fs::exists(dir / "progress.db.corrupt-1"));
    EXPECT_EQ(Store::Open(file)->GetInt("Sound"), 1);
}

}  // namespace
