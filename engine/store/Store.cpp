#include "engine/store/Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

using Value = std::variant<int, std::string>;
using Cache = std::unordered_map<std::string, Value>;

// A write waits this long for another process holding the file (a second game instance, the sqlite3
// shell) before it gives up; it blocks the game thread meanwhile, so keep it short.
constexpr int kBusyTimeoutMs = 1000;

// The first 16 bytes of every SQLite 3 database file, NUL included.
constexpr char kSqliteHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                    'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

constexpr std::string_view kKindInt = "int";
constexpr std::string_view kKindString = "string";

// One row per key; `kind` says which of the two value columns holds the value (the other is NULL).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS progress ("
    " key TEXT NOT NULL PRIMARY KEY,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'string')),"
    " int_value INTEGER,"
    " text_value TEXT"
    ") WITHOUT ROWID";

struct ColumnShape {
    std::string_view name;
    std::string_view type;
    bool primaryKey;
};
constexpr ColumnShape kColumns[] = {{"key", "TEXT", true},
                                    {"kind", "TEXT", false},
                                    {"int_value", "INTEGER", false},
                                    {"text_value", "TEXT", false}};

constexpr const char* kPut =
    "INSERT OR REPLACE INTO progress (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kDeleteAll = "DELETE FROM progress";

// SQLite result codes that say something about the moment (locks, memory, disk space, I/O), not about
// the file's contents: a file that fails with one of these is left where it is.
bool IsPassing(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

std::string Text(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() {
        if (rc_ != SQLITE_OK && rc_ != SQLITE_ROW && rc_ != SQLITE_DONE) return rc_;
        rc_ = sqlite3_step(stmt_);
        return rc_;
    }
    sqlite3_stmt* Get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// The outcome of one attempt at opening a file as a store.
struct Attempt {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    Cache cache;
    std::string problem;     // empty on success
    bool fileIsBad = false;  // the file itself is unusable, so moving it aside is the cure
    std::string readOnly;    // why the file can be read but not written; empty when it is writable

    bool Ok() const { return problem.empty(); }
    void Fail(std::string why, bool bad) {
        problem = std::move(why);
        fileIsBad = bad;
        sqlite3_finalize(put);
        sqlite3_finalize(deleteAll);
        put = deleteAll = nullptr;
        sqlite3_close_v2(db);
        db = nullptr;
    }
    void FailSql(std::string_view what, int rc) {
        Fail(fmt::format("{}: {}", what, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)),
             !IsPassing(rc));
    }
};

// Checks that the file holds nothing but our table, with our columns (an empty database is fine too).
// Returns the problem, if any.
std::optional<std::string> CheckShape(Attempt& a, bool& haveTable) {
    Statement objects(a.db,
                      "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    haveTable = false;
    int rc;
    while ((rc = objects.Step()) == SQLITE_ROW) {
        std::string type = Text(objects.Get(), 0);
        std::string name = Text(objects.Get(), 1);
        if (type == "table" && name == "progress") {
            haveTable = true;
        } else {
            return fmt::format("it holds {} '{}', which saved progress never has", type, name);
        }
    }
    if (rc != SQLITE_DONE) {
        a.FailSql("reading its schema failed", rc);
        return a.problem;
    }
    if (!haveTable) return std::nullopt;

    Statement info(a.db, "PRAGMA table_info(progress)");
    std::string found;
    bool matches = true;
    std::size_t count = 0;
    while ((rc = info.Step()) == SQLITE_ROW) {
        std::string name = Text(info.Get(), 1);
        std::string type = Text(info.Get(), 2);
        bool primaryKey = sqlite3_column_int(info.Get(), 5) != 0;
        found +=
            fmt::format("{}{} {}{}", found.empty() ? "" : ", ", name, type, primaryKey ? " primary key" : "");
        if (count >= std::size(kColumns) || kColumns[count].name != name || kColumns[count].type != type ||
            kColumns[count].primaryKey != primaryKey) {
            matches = false;
        }
        ++count;
    }
    if (rc != SQLITE_DONE) {
        a.FailSql("reading its table shape failed", rc);
        return a.problem;
    }
    if (matches && count == std::size(kColumns)) return std::nullopt;
    return fmt::format("its 'progress' table has columns ({}), expected ({})", found,
                       "key TEXT primary key, kind TEXT, int_value INTEGER, text_value TEXT");
}

void LoadRows(Attempt& a) {
    Statement rows(a.db, "SELECT key, kind, int_value, text_value FROM progress");
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        sqlite3_stmt* s = rows.Get();
        std::string key = Text(s, 0);
        std::string kind = Text(s, 1);
        if (kind == kKindInt && sqlite3_column_type(s, 2) == SQLITE_INTEGER) {
            std::int64_t value = sqlite3_column_int64(s, 2);
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                a.cache.emplace(std::move(key), static_cast<int>(value));
                continue;
            }
        } else if (kind == kKindString && sqlite3_column_type(s, 3) == SQLITE_TEXT) {
            a.cache.emplace(std::move(key), Text(s, 3));
            continue;
        }
        a.Fail(fmt::format("the row for key '{}' holds no 32-bit int or string (kind '{}')", key, kind),
               true);
        return;
    }
    if (rc != SQLITE_DONE) a.FailSql("reading its rows failed", rc);
}

// What a path that exists but is no regular file is, for the messages; null for a regular file (or a
// directory, which is moved aside like any unusable file: renaming it loses nothing).
const char* SpecialKind(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return nullptr;
}

// A FIFO, device or socket where the store or one of its sidecar files belongs is something the player
// (or a tool) put there on purpose: opening it could block for ever or talk to hardware, and moving it
// aside is not ours to do. Checked with stat(), which never opens anything. Returns the problem, if any.
std::optional<std::string> CheckSpecialFiles(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::path path = file;
        path += suffix;
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) continue;
        if (const char* kind = SpecialKind(info.st_mode)) {
            return fmt::format("'{}' is {}, not a regular file", path.string(), kind);
        }
    }
    return std::nullopt;
}

// Looks at the first bytes before SQLite does: SQLite deletes the -wal and -shm beside a file it finds
// is no database, and those must be moved aside with it, not lost. Returns the problem, if any; `bad`
// tells whether the file itself is unusable (so moving it aside is the cure).
std::optional<std::string> CheckHeader(const fs::path& file, bool& bad) {
    bad = true;
    std::error_code ec;
    auto status = fs::status(file, ec);
    if (!fs::exists(status)) return std::nullopt;  // SQLite creates it
    if (fs::is_directory(status)) return "it is a directory, not a file";
    // O_NONBLOCK: should a FIFO appear here after the type check, open() still returns at once.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Readable by nobody here is not damage: the bytes may be fine, only not ours to read.
        bad = false;
        return fmt::format("it cannot be read: {}", std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        bad = false;
        return "it is no longer a regular file";
    }
    char header[sizeof kSqliteHeader] = {};
    ssize_t got = ::read(fd, header, sizeof header);
    ::close(fd);
    if (got < 0) {
        bad = false;
        return fmt::format("reading it failed: {}", std::strerror(errno));
    }
    if (got == 0) return std::nullopt;  // an empty file is a new, empty database to SQLite
    if (static_cast<std::size_t>(got) < sizeof header || std::memcmp(header, kSqliteHeader, sizeof header) != 0) {
        return "it is not a SQLite database (it does not start with the SQLite header)";
    }
    return std::nullopt;
}

// Why the file at `file` cannot be written by this process, as the system says it.
std::string WhyNotWritable(const fs::path& file) {
    if (::access(file.c_str(), W_OK) == 0) return "SQLite could open it for reading only";
    return std::strerror(errno);
}

// quick_check reports several lines in one row; the log line must stay one line.
std::string OneLine(std::string text) {
    constexpr std::size_t kMaxLength = 240;
    std::string result;
    for (char c : text) {
        if (c == '\n') {
            result += "; ";
        } else if (c != '\r') {
            result += c;
        }
    }
    if (result.size() > kMaxLength) result = result.substr(0, kMaxLength) + "...";
    return result;
}

// `file` as an SQLite URI that opens it read-only and immutable: SQLite then needs no -shm beside it (none
// can be made in a read-only folder) and takes no locks. Only for a file with no -wal to replay.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri + "?immutable=1";
}

bool HasWalToReplay(const fs::path& file) {
    std::error_code ec;
    fs::path wal = file;
    wal += "-wal";
    auto size = fs::file_size(wal, ec);
    return !ec && size > 0;
}

Attempt TryOpen(const fs::path& file, bool immutable = false) {
    Attempt a;
    bool bad = true;
    if (auto problem = CheckHeader(file, bad)) {
        a.Fail(*problem, bad);
        return a;
    }
    int rc = immutable ? sqlite3_open_v2(ImmutableUri(file).c_str(), &a.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                       : sqlite3_open_v2(file.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        a.FailSql("SQLite cannot open it", rc);
        return a;
    }
    sqlite3_busy_timeout(a.db, kBusyTimeoutMs);
    // SQLite falls back to reading only when the file refuses writing (its mode, its owner, a read-only
    // mount, the immutable attribute). Such a file is intact and keeps every byte: it is read, checked
    // and kept as it is, and every write fails.
    const bool readOnly = immutable || sqlite3_db_readonly(a.db, "main") == 1;

    // Check before changing anything (WAL mode rewrites the header), so a file moved aside keeps its
    // bytes. quick_check is the first real read: a file of other bytes fails here.
    {
        Statement check(a.db, "PRAGMA quick_check");
        rc = check.Step();
        if (rc != SQLITE_ROW) {
            a.FailSql("PRAGMA quick_check failed", rc);
            // Reading only, SQLite may lack what it needs beside the file (e.g. a -shm it cannot create):
            // that says nothing about the bytes, which are only moved aside when they are damaged.
            if (readOnly && (rc & 0xff) != SQLITE_CORRUPT && (rc & 0xff) != SQLITE_NOTADB) {
                if (!immutable && !HasWalToReplay(file)) return TryOpen(file, true);
                a.fileIsBad = false;
            }
            return a;
        }
        if (std::string verdict = Text(check.Get(), 0); verdict != "ok") {
            a.Fail(fmt::format("PRAGMA quick_check found damage: {}", OneLine(verdict)), true);
            return a;
        }
    }

    bool haveTable = false;
    if (auto problem = CheckShape(a, haveTable)) {
        if (a.Ok()) a.Fail(*problem, true);
        return a;
    }
    if (haveTable) {
        LoadRows(a);
        if (!a.Ok()) return a;
    }
    if (readOnly) {
        a.readOnly = WhyNotWritable(file);
        return a;
    }

    {
        Statement mode(a.db, "PRAGMA journal_mode = WAL");
        rc = mode.Step();
        if (rc != SQLITE_ROW) {
            a.FailSql("switching it to WAL mode failed", rc);
            return a;
        }
        std::string journal = Text(mode.Get(), 0);
        if (journal != "wal") {
            a.Fail(fmt::format("SQLite would not switch it to WAL mode (it stays in '{}' mode)", journal),
                   false);
            return a;
        }
    }
    // With WAL and synchronous=NORMAL a commit has been write()n to the -wal file when sqlite3_step
    // returns; from then on the kernel holds it, so a write that returned survives the process being
    // killed at any moment. Only a power cut or OS crash can drop the last few commits (the file stays
    // consistent). FULL would add an fsync per write on the game thread.
    if (int r = sqlite3_exec(a.db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        r != SQLITE_OK) {
        a.FailSql("setting synchronous = NORMAL failed", r);
        return a;
    }

    if (int r = sqlite3_exec(a.db, kCreateTable, nullptr, nullptr, nullptr); r != SQLITE_OK) {
        a.FailSql("creating the progress table failed", r);
        return a;
    }

    if ((rc = sqlite3_prepare_v2(a.db, kPut, -1, &a.put, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(a.db, kDeleteAll, -1, &a.deleteAll, nullptr)) != SQLITE_OK) {
        a.FailSql("preparing the write statements failed", rc);
    }
    return a;
}

// rename() that refuses to replace an existing target, so an earlier .corrupt-N is never overwritten.
int MoveNoReplace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system lacks RENAME_NOREPLACE; we are the only writer of this folder, so check then move.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

bool Exists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

struct Moved {
    fs::path target;
    std::string sidecars;  // e.g. " with its -wal and -shm files"
};

// Moves `file` and its SQLite sidecar files to `<file>.corrupt-N` (+ the same suffixes) for the smallest
// N whose names are all free. The sidecars go first: a stale -wal left beside a fresh database would be
// replayed into it.
std::optional<Moved> MoveAside(const fs::path& file, std::string& why) {
    for (int n = 1; n < 100000; ++n) {
        fs::path target = WithSuffix(file, fmt::format(".corrupt-{}", n));
        bool taken = Exists(target);
        for (const char* suffix : kSidecars) taken = taken || Exists(WithSuffix(target, suffix));
        if (taken) continue;

        Moved moved{target, {}};
        std::vector<std::string> names;
        for (const char* suffix : kSidecars) {
            fs::path from = WithSuffix(file, suffix);
            if (!Exists(from)) continue;
            if (int err = MoveNoReplace(from, WithSuffix(target, suffix)); err != 0) {
                why = fmt::format("moving '{}' to '{}' failed: {}", from.string(),
                                  WithSuffix(target, suffix).string(), std::strerror(err));
                return std::nullopt;
            }
            names.emplace_back(suffix);
        }
        if (int err = MoveNoReplace(file, target); err != 0) {
            if (err == EEXIST) continue;
            why = fmt::format("moving it to '{}' failed: {}", target.string(), std::strerror(err));
            return std::nullopt;
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            moved.sidecars += i == 0 ? " with its " : (i + 1 == names.size() ? " and " : ", ");
            moved.sidecars += names[i];
        }
        if (!names.empty()) moved.sidecars += names.size() == 1 ? " file" : " files";
        return moved;
    }
    why = "every name up to .corrupt-99999 is taken";
    return std::nullopt;
}

}  // namespace

struct Store::Impl {
    fs::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    Cache cache;
    std::string readOnly;  // why the file cannot be written; empty when it can
    // Changes held in memory that the file does not have yet (a write failed): written again, in one
    // transaction with the next change, so what a later write acknowledges includes them.
    std::set<std::string> unsaved;
    bool clearUnsaved = false;  // a DeleteAll the file has not seen yet
    bool failing = false;       // the last write failed (its Error line was logged)

    ~Impl() {
        if (readOnly.empty() && (clearUnsaved || !unsaved.empty())) {
            std::string error;
            if (!Write(nullptr, &error)) {
                Log::Error(fmt::format("Saved progress: {} change(s) to '{}' are lost at exit: {}",
                                       unsaved.size() + (clearUnsaved ? 1 : 0), file.string(), error));
            }
        }
        sqlite3_finalize(put);
        sqlite3_finalize(deleteAll);
        // The last connection to close checkpoints the -wal into the file and removes it.
        sqlite3_close_v2(db);
    }

    int Put(const std::string& key) {
        const Value& value = cache.at(key);
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_text(put, 2, kKindInt.data(), static_cast<int>(kKindInt.size()), SQLITE_STATIC);
            sqlite3_bind_int(put, 3, *number);
            sqlite3_bind_null(put, 4);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(put, 2, kKindString.data(), static_cast<int>(kKindString.size()),
                              SQLITE_STATIC);
            sqlite3_bind_null(put, 3);
            sqlite3_bind_text(put, 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        int rc = sqlite3_step(put);
        sqlite3_reset(put);
        sqlite3_clear_bindings(put);
        return rc;
    }

    // Commits the cached value of `key` (null: nothing new, e.g. DeleteAll or the flush at close) along
    // with every change still unsaved. On failure nothing of it is in the file, every change stays unsaved
    // and `*error` says why; the first failure of a run of them logs one Error line.
    bool Write(const std::string* key, std::string* error) {
        if (!readOnly.empty()) {
            *error = fmt::format("'{}' is read-only ({}), so nothing is saved in this run", file.string(),
                                 readOnly);
            return false;
        }
        int rc = SQLITE_DONE;
        const char* step = "";
        if (!clearUnsaved && unsaved.empty()) {
            // The common case: one statement, its own transaction.
            if (key != nullptr && (rc = Put(*key)) != SQLITE_DONE) step = "writing";
        } else {
            rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                step = "starting a transaction";
            } else {
                rc = SQLITE_DONE;
                if (clearUnsaved) {
                    rc = sqlite3_step(deleteAll);
                    sqlite3_reset(deleteAll);
                    if (rc != SQLITE_DONE) step = "deleting every key";
                }
                for (auto it = unsaved.begin(); rc == SQLITE_DONE && it != unsaved.end(); ++it) {
                    if (cache.contains(*it) && (rc = Put(*it)) != SQLITE_DONE) step = "writing";
                }
                if (rc == SQLITE_DONE && key != nullptr && !unsaved.contains(*key) &&
                    (rc = Put(*key)) != SQLITE_DONE) {
                    step = "writing";
                }
                if (rc == SQLITE_DONE) {
                    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                    rc = rc == SQLITE_OK ? SQLITE_DONE : rc;
                    if (rc != SQLITE_DONE) step = "committing";
                }
            }
        }
        if (rc == SQLITE_DONE) {
            const std::size_t held = unsaved.size() + (clearUnsaved ? 1 : 0);
            unsaved.clear();
            clearUnsaved = false;
            if (failing) {
                failing = false;
                Log::Info(fmt::format("Saved progress: writing to '{}' works again; the {} change(s) held "
                                      "since the failure are saved",
                                      file.string(), held));
            }
            return true;
        }
        std::string reason = sqlite3_errmsg(db);
        // A failed statement can leave the transaction open on some errors (e.g. disk full).
        if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (key != nullptr) unsaved.insert(*key);
        std::string what = key != nullptr ? fmt::format("key '{}'", *key) : std::string("held changes");
        *error = fmt::format("{} {} in '{}' failed: {}", step, what, file.string(), reason);
        if (!failing) {
            failing = true;
            Log::Error(fmt::format("Saved progress: {}; the change is kept for this run and written again "
                                   "with the next change",
                                   *error));
        }
        return false;
    }
};

std::unique_ptr<Store> Store::Open(const fs::path& file, std::string* error) {
    auto fail = [&](const std::string& text) -> std::unique_ptr<Store> {
        Log::Error(text);
        if (error != nullptr) *error = text;
        return nullptr;
    };
    const std::string name = file.string();
    if (file.empty()) return fail("Saved progress: no file name given");

    if (fs::path parent = file.parent_path(); !parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) {
            return fail(fmt::format("Saved progress: cannot create the folder '{}' for '{}': {}",
                                    parent.string(), name, ec.message()));
        }
    }

    if (auto problem = CheckSpecialFiles(file)) {
        return fail(fmt::format("Saved progress: cannot open '{}': {}; it is left as it is", name, *problem));
    }
    Attempt attempt = TryOpen(file);
    std::string corruptionLine;
    if (!attempt.Ok()) {
        if (!attempt.fileIsBad) {
            return fail(fmt::format("Saved progress: cannot open '{}': {}; the file is left as it is", name,
                                    attempt.problem));
        }
        if (!Exists(file)) {
            return fail(fmt::format("Saved progress: cannot create '{}': {}", name, attempt.problem));
        }
        std::string why;
        std::optional<Moved> moved = MoveAside(file, why);
        if (!moved) {
            return fail(fmt::format("Saved progress: '{}' is unusable ({}) and could not be moved aside: {}",
                                    name, attempt.problem, why));
        }
        Attempt fresh = TryOpen(file);
        if (!fresh.Ok()) {
            return fail(fmt::format(
                "Saved progress: '{}' was unusable ({}) and was moved to '{}'{}, but a fresh store "
                "could not be created there: {}",
                name, attempt.problem, moved->target.string(), moved->sidecars, fresh.problem));
        }
        corruptionLine = fmt::format(
            "Saved progress: '{}' is unusable: {}; moved it to '{}'{} and started an empty store there", name,
            attempt.problem, moved->target.string(), moved->sidecars);
        attempt = std::move(fresh);
    }

    auto impl = std::make_unique<Impl>();
    impl->file = file;
    impl->db = std::exchange(attempt.db, nullptr);
    impl->put = std::exchange(attempt.put, nullptr);
    impl->deleteAll = std::exchange(attempt.deleteAll, nullptr);
    impl->cache = std::move(attempt.cache);
    impl->readOnly = attempt.readOnly;
    if (!corruptionLine.empty()) {
        Log::Error(corruptionLine);
    } else if (!impl->readOnly.empty()) {
        Log::Warning(fmt::format("Saved progress: '{}' cannot be written ({}); opened it read-only and left "
                                 "it as it is ({} keys): progress made in this run will not be saved",
                                 name, impl->readOnly, impl->cache.size()));
    } else {
        Log::Info(fmt::format("Saved progress: opened '{}' ({} keys)", name, impl->cache.size()));
    }
    return std::unique_ptr<Store>(new Store(std::move(impl)));
}

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Store::~Store() = default;

int Store::GetInt(const std::string& key) const {
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return 0;
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : 0;
}

std::string Store::GetString(const std::string& key) const {
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return {};
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string();
}

bool Store::HasKey(const std::string& key) const {
    return impl_->cache.contains(key);
}

Store::Kind Store::KindOf(const std::string& key) const {
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return Kind::Absent;
    return std::holds_alternative<int>(it->second) ? Kind::Int : Kind::String;
}

std::vector<std::string> Store::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(impl_->cache.size());
    for (const auto& entry : impl_->cache) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool Store::SetInt(const std::string& key, int value, std::string* error) {
    impl_->cache.insert_or_assign(key, value);
    std::string why;
    return impl_->Write(&key, error != nullptr ? error : &why);
}

bool Store::SetString(const std::string& key, const std::string& value, std::string* error) {
    impl_->cache.insert_or_assign(key, value);
    std::string why;
    return impl_->Write(&key, error != nullptr ? error : &why);
}

bool Store::DeleteAll(std::string* error) {
    impl_->cache.clear();
    if (impl_->readOnly.empty()) {
        impl_->unsaved.clear();
        impl_->clearUnsaved = true;
    }
    std::string why;
    return impl_->Write(nullptr, error != nullptr ? error : &why);
}

bool Store::ReadOnly() const {
    return !impl_->readOnly.empty();
}

const fs::path& Store::File() const {
    return impl_->file;
}

}  // namespace engine
