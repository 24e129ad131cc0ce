/*
 * Checks that a key-value store kept in an SQLite file holds integers and strings, with their
 * kind, across closing and reopening. A typical test writes through one store inside an inner
 * block, lets the block's end destroy it, and reads the same file through a second store. RawDb
 * opens that file directly, either to look at committed rows while the store is still open or to
 * hold a lock against it. Tests of failures note the log position before the call and then look
 * only at errors logged after it.
 */
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/engine/store/ScratchDir.h"

namespace {

using engine::Store;
using storetest::ErrorsSince;
using storetest::ScratchDir;

class StoreTest : public testing::Test {
  protected:
    // The default name is the same on each call, so two calls in one test open the same file.
    // EXPECT is used because GoogleTest's ASSERT macros need a function that returns void; after a
    // failed open the caller gets null and the test is already marked as failed.
    std::unique_ptr<Store> OpenStore(const std::string& name = "progress.db") {
        std::string error;
        auto store = Store::Open(dir_ / name, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // GoogleTest builds a new fixture object for each test, so this member is constructed anew
    // each time. It outlives the test body, and with it the stores and raw connections that are
    // local to the body.
    ScratchDir dir_;
};

// A second, raw connection to the same file, as another process would have.
class RawDb {
  public:
    explicit RawDb(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // Makes a statement that meets a lock retry for up to 2000 ms instead of failing at once
        // with SQLITE_BUSY.
        sqlite3_busy_timeout(db_, 2000);
    }
    // Closing rolls back a transaction that is still open, so a lock taken by a test cannot
    // outlast its RawDb.
    ~RawDb() { sqlite3_close_v2(db_); }
    // The object owns the handle; a copy would close the same connection twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << sql << ": " << (message != nullptr ? message : "");
        // SQLite allocates the message only on an error and leaves the pointer null otherwise;
        // sqlite3_free accepts null, so both cases end here.
        sqlite3_free(message);
    }
    // The first column of the first row, as text ("<none>" without a row).
    std::string Query(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        std::string result = "<none>";
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            result = text != nullptr ? text : "<null>";
        }
        // Also ends the read this statement began. Outside an explicit transaction, the next Query
        // therefore sees what other connections have committed since.
        sqlite3_finalize(stmt);
        return result;
    }

  private:
    sqlite3* db_ = nullptr;
};

// Two missing folder levels must be created by Open itself. The reads of absent keys come before
// the Keys() check, so that check also shows that reading a key does not create it. KindOf and
// HasKey are what tell an absent key from a stored 0 or "".
TEST_F(StoreTest, FreshStoreGivesDefaultsAndCreatesItsFolder) {
    std::string error;
    auto store = Store::Open(dir_ / "nested" / "deeper" / "progress.db", &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "nested" / "deeper" / "progress.db"));

    EXPECT_EQ(store->GetInt("Cash"), 0);
    EXPECT_EQ(store->GetString("Panel"), "");
    EXPECT_FALSE(store->HasKey("ratedone"));
    EXPECT_EQ(store->KindOf("Cash"), Store::Kind::Absent);
    EXPECT_TRUE(store->Keys().empty());
}

// One row of the table: write makes one or more writes to key, and the other fields are what must
// be read back. Reading a key as the kind it does not hold gives that kind's default, so an Int
// case expects "" and a String case expects 0.
struct KindCase {
    const char* name;
    std::function<void(Store&)> write;
    std::string key;
    Store::Kind kind;
    int asInt;
    std::string asString;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
    // instead of the raw bytes of the struct.
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};

class StoreKindTest : public StoreTest, public testing::WithParamInterface<KindCase> {};

// Each case checks the running store and a reopened one, so the kind column round-trips too.
TEST_P(StoreKindTest, ReadsFollowTheLastWrittenKind) {
    const KindCase& c = GetParam();
    {
        auto store = OpenStore();
        c.write(*store);
        EXPECT_EQ(store->KindOf(c.key), c.kind);
        EXPECT_TRUE(store->HasKey(c.key));
        EXPECT_EQ(store->GetInt(c.key), c.asInt);
        EXPECT_EQ(store->GetString(c.key), c.asString);
    }
    // The first store was destroyed at the end of the block above, so these answers can come only
    // from the file.
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->KindOf(c.key), c.kind);
    EXPECT_TRUE(reopened->HasKey(c.key));
    EXPECT_EQ(reopened->GetInt(c.key), c.asInt);
    EXPECT_EQ(reopened->GetString(c.key), c.asString);
    // Exactly one key must be left, even for the cases that write twice: replacing a string by an
    // int must not leave an entry for each kind.
    EXPECT_EQ(reopened->Keys(), std::vector<std::string>{c.key});
}

// The lambda at the end names each test after its case, as in
// Store/StoreKindTest.ReadsFollowTheLastWrittenKind/LastIntWins. GoogleTest accepts only letters,
// digits and underscores there, and no name may occur twice.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreKindTest,
    testing::Values(KindCase{"Int", [](Store& s) { s.SetInt("Cash", 10); }, "Cash", Store::Kind::Int, 10, ""},
                    KindCase{"String", [](Store& s) { s.SetString("Panel", "carSelection"); }, "Panel",
                             Store::Kind::String, 0, "carSelection"},
                    KindCase{"ZeroIsStillPresent", [](Store& s) { s.SetInt("ratedone", 0); }, "ratedone",
                             Store::Kind::Int, 0, ""},
                    KindCase{"EmptyStringIsStillPresent", [](Store& s) { s.SetString("Panel", ""); }, "Panel",
                             Store::Kind::String, 0, ""},
                    KindCase{"DigitsInAStringAreNotParsed", [](Store& s) { s.SetString("rate", "42"); },
                             "rate", Store::Kind::String, 0, "42"},
                    KindCase{"IntReplacesString",
                             [](Store& s) {
                                 // After the second write nothing of "yes" may remain: the kind is
                                 // Int, GetInt gives 2 and GetString gives "".
                                 s.SetString("rate", "yes");
                                 s.SetInt("rate", 2);
                             },
                             "rate", Store::Kind::Int, 2, ""},
                    KindCase{"StringReplacesInt",
                             [](Store& s) {
                                 // The reverse direction: the old 1 must be gone, so GetInt gives
                                 // 0 and not 1.
                                 s.SetInt("rate", 1);
                                 s.SetString("rate", "yes");
                             },
                             "rate", Store::Kind::String, 0, "yes"},
                    KindCase{"LastIntWins",
                             [](Store& s) {
                                 s.SetInt("Cash", 500);
                                 s.SetInt("Cash", 300);
                             },
                             "Cash", Store::Kind::Int, 300, ""}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(StoreTest, KeysDifferingOnlyInCaseAreDifferentKeys) {
    {
        auto store = OpenStore();
        store->SetInt("Level", 3);
        store->SetInt("level0", 1);
        store->SetString("LEVEL", "x");
        EXPECT_EQ(store->GetInt("Level"), 3);
        // "level" was never written, though "Level" and "LEVEL" were; a comparison that ignores
        // case would find it here.
        EXPECT_FALSE(store->HasKey("level"));
        EXPECT_EQ(store->GetInt("level"), 0);
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_EQ(store->GetInt("level0"), 1);
    EXPECT_EQ(store->GetString("LEVEL"), "x");
    EXPECT_FALSE(store->HasKey("level"));
    // Vector equality checks the order too. The list is in byte order: 'E' (0x45) sorts before 'e'
    // (0x65), and 'L' before 'l', so "level0" comes last.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"LEVEL", "Level", "level0"}));
}

TEST_F(StoreTest, IntsKeepAll32BitsAcrossReopen) {
    // The extremes and their neighbours would expose a lost sign or a narrower type on the way to
    // the file and back. Values are stored under their index, from "v0" for INT_MIN to "v9" for
    // INT_MAX.
    const std::vector<int> values = {INT_MIN, INT_MIN + 1, -200, -1, 0, 1, 199, 200, INT_MAX - 1, INT_MAX};
    {
        auto store = OpenStore();
        for (std::size_t i = 0; i < values.size(); ++i) store->SetInt("v" + std::to_string(i), values[i]);
    }
    auto store = OpenStore();
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(store->GetInt("v" + std::to_string(i)), values[i]) << "value " << values[i];
    }
}

// Keys are scene object names and values are free text: quotes, SQL, NUL bytes and long strings must all
// come back byte for byte.
TEST_F(StoreTest, AnyBytesRoundTripInKeysAndValues) {
    // The strings with a NUL inside are built with explicit lengths, 3 + 1 + 3 = 7 and 3 + 1 + 5 =
    // 9, because construction from a plain character pointer would stop at the NUL.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"", "empty key"},
        {"Hero 'Nightwing' \"2\"", "quotes"},
        {"x'); DROP TABLE progress; --", "sql"},
        {std::string("nul\0key", 7), std::string("nul\0value", 9)},
        {"Ünïcødé 英雄", "✓"},
        {"long", std::string(100000, 'z')},
    };
    {
        auto store = OpenStore();
        for (const auto& [key, value] : pairs) store->SetString(key, value);
    }
    auto store = OpenStore();
    // Six pairs must give six keys, so no two were merged and none was dropped, the empty key
    // included.
    ASSERT_EQ(store->Keys().size(), pairs.size());
    for (const auto& [key, value] : pairs) EXPECT_EQ(store->GetString(key), value) << "key " << key;
    EXPECT_FALSE(store->HasKey("nul")) << "a key must not be cut at its NUL byte";
}

// Three sessions on one file: the first empties it, the second must find it empty and writes one
// key, the third must find just that key.
TEST_F(StoreTest, DeleteAllEmptiesTheFileAndLaterWritesStillLand) {
    {
        auto store = OpenStore();
        store->SetInt("Cash", 10);
        store->SetString("Panel", "carSelection");
        store->DeleteAll();
        EXPECT_TRUE(store->Keys().empty());
        EXPECT_FALSE(store->HasKey("Cash"));
    }
    {
        auto store = OpenStore();
        EXPECT_TRUE(store->Keys().empty());
        store->SetInt("Music", 1);
    }
    // The unnamed store lives until the end of this full expression, long enough for its keys to
    // be compared.
    EXPECT_EQ(OpenStore()->Keys(), std::vector<std::string>{"Music"});
}

// The value must be in the file while the store is still open: another connection sees it without the
// store being closed (closing would checkpoint and hide a missing commit).
TEST_F(StoreTest, WriteIsCommittedBeforeTheCallReturns) {
    auto store = OpenStore();
    store->SetInt("Cash", 1234);
    store->SetString("Panel", "carSelection");

    RawDb raw(dir_ / "progress.db");
    // The WAL mode is recorded in the database file, so a second connection sees it. In this mode
    // a reader does not block the writer, which lets the store write again below while raw is
    // open.
    EXPECT_EQ(raw.Query("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Query("SELECT int_value FROM progress WHERE key = 'Cash'"), "1234");
    EXPECT_EQ(raw.Query("SELECT text_value FROM progress WHERE key = 'Panel'"), "carSelection");
    store->SetInt("Cash", 5);
    EXPECT_EQ(raw.Query("SELECT int_value FROM progress WHERE key = 'Cash'"), "5");
}

TEST_F(StoreTest, RefusedWriteLogsOneErrorAndIsWrittenWithTheNextChange) {
    auto store = OpenStore();
    store->SetInt("Cash", 10);
    {
        RawDb other(dir_ / "progress.db");
        // IMMEDIATE takes the write lock at once, without waiting for a first write, while other
        // connections can still read.
        other.Exec("BEGIN IMMEDIATE");  // holds the write lock past the store's busy timeout
        std::uint64_t before = engine::Log::LastSeq();
        std::string error;
        EXPECT_FALSE(store->SetInt("Cash", 50, &error));
        EXPECT_NE(error.find("locked"), std::string::npos) << error;
        // The connection holding the lock still reads the old 10, so the refused write left
        // nothing in the file.
        EXPECT_EQ(other.Query("SELECT int_value FROM progress WHERE key = 'Cash'"), "10");
        auto errors = ErrorsSince(before);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find("'Cash'"), std::string::npos) << errors[0].text;
        EXPECT_NE(errors[0].text.find("locked"), std::string::npos) << errors[0].text;
        // The store keeps the refused value in memory: it answers 50 while the file still says 10.
        EXPECT_EQ(store->GetInt("Cash"), 50);
        other.Exec("ROLLBACK");
    }
    std::uint64_t before = engine::Log::LastSeq();
    // The lock is gone. This call changes only Music, yet it must also write the held Cash value,
    // and without logging a further error.
    EXPECT_TRUE(store->SetInt("Music", 1));
    EXPECT_TRUE(ErrorsSince(before).empty());
    RawDb raw(dir_ / "progress.db");
    EXPECT_EQ(raw.Query("SELECT int_value FROM progress WHERE key = 'Cash'"), "50")
        << "the held change was not written with the next one";
    // Destroys the first store, so the reopened one has to take both values from the file.
    store.reset();

    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("Cash"), 50);
    EXPECT_EQ(reopened->GetInt("Music"), 1);
}

// A file that another process holds locked is in use, not damaged: it must stay where it is.
TEST_F(StoreTest, FileLockedByAnotherProcessIsLeftInPlace) {
    // The temporary store closes at the end of this statement, so it holds no lock when the other
    // connection asks for an exclusive one.
    OpenStore()->SetInt("Cash", 77);
    {
        RawDb other(dir_ / "progress.db");
        // In WAL mode BEGIN EXCLUSIVE alone would still let other connections read. With the
        // exclusive locking mode as well, they cannot use the database at all, so Open itself must
        // fail.
        other.Exec("PRAGMA locking_mode = EXCLUSIVE");
        other.Exec("BEGIN EXCLUSIVE");
        std::uint64_t before = engine::Log::LastSeq();
        std::string error;
        EXPECT_EQ(Store::Open(dir_ / "progress.db", &error), nullptr);
        EXPECT_NE(error.find((dir_ / "progress.db").string()), std::string::npos) << error;
        EXPECT_EQ(ErrorsSince(before).size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(dir_ / "progress.db.corrupt-1"));
        // In exclusive locking mode the lock is kept even after a commit. It goes when the
        // connection closes at the end of this block, which is why the store is opened again only
        // after it.
        other.Exec("COMMIT");
    }
    EXPECT_EQ(OpenStore()->GetInt("Cash"), 77);
}

// A regular file stands where the parent folder should be, so the folder cannot be created. Open
// must return null, log the very text it hands back through error, and leave the file in the way
// untouched.
TEST_F(StoreTest, FolderThatCannotBeCreatedGivesNullWithThePath) {
    storetest::WriteBytes(dir_ / "plain-file", "not a folder");
    const std::filesystem::path file = dir_ / "plain-file" / "progress.db";
    std::uint64_t before = engine::Log::LastSeq();
    std::string error;
    EXPECT_EQ(Store::Open(file, &error), nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    auto errors = ErrorsSince(before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, error);
    EXPECT_EQ(storetest::ReadBytes(dir_ / "plain-file"), "not a folder");
}

}  // namespace
