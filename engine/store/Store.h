#pragma once
// The saved-progress store: case-sensitive string keys, each holding a 32-bit int or a string, kept in
// one SQLite file. Every key is cached in memory on open, so reads never touch the disk; every write
// is committed to the file before it returns. Used from the game thread only (not thread-safe).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Store {
  public:
    enum class Kind { Absent, Int, String };

    // Opens `file`, creating it and its parent folder when missing. A file that is not a usable store
    // (not a database, damaged, a directory, or holding tables of another shape) is moved aside to
    // `<file>.corrupt-N` (smallest free N, with its -wal/-shm/-journal files) and a fresh store is
    // made in its place; that logs one Error line. A store that can be read but not written (its mode,
    // its owner, a read-only mount) is opened read-only and left byte for byte as it is, with one
    // Warning line: progress is not saved in this run. Returns null only when no store can be had at
    // that path (e.g. the folder cannot be created, the file is locked by another process or cannot be
    // read, a FIFO, device or socket stands in its place or in a sidecar's, or an unusable file cannot
    // be moved); then one Error line is logged and `*error` gets the same text. Nothing here blocks on a
    // special file: types are checked with stat() before any open.
    static std::unique_ptr<Store> Open(const std::filesystem::path& file, std::string* error = nullptr);

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Absent key → 0; a key holding a string → 0.
    int GetInt(const std::string& key) const;
    // Absent key → ""; a key holding an int → "".
    std::string GetString(const std::string& key) const;
    bool HasKey(const std::string& key) const;
    Kind KindOf(const std::string& key) const;
    // Sorted by byte value; for tools and the console.
    std::vector<std::string> Keys() const;

    // Replaces the value and its kind. True: committed to the file before returning, together with every
    // earlier change that had failed (so nothing a true answer covers is lost to a restart). False: the
    // file refused it (disk full, file-size limit, a lock held too long, a read-only store) and `*error`
    // says why; the new value still holds in memory for the rest of the run and is written again with
    // the next change (not on a read-only store). The first failure of a run of them logs one Error line
    // naming the key and the reason; the first success after it logs one Info line.
    bool SetInt(const std::string& key, int value, std::string* error = nullptr);
    bool SetString(const std::string& key, const std::string& value, std::string* error = nullptr);
    // Removes every key (test stores and tools; the game never deletes); fails and retries as a write.
    bool DeleteAll(std::string* error = nullptr);

    // Opened read-only: every write fails.
    bool ReadOnly() const;
    const std::filesystem::path& File() const;

  private:
    struct Impl;
    explicit Store(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
