#pragma once
// Logging: every line goes to standard error and, once Open() has been called, to the log file in the
// data dir. Lines are also kept in memory with a sequence number so the console can look for them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    std::uint64_t seq;  // 1-based, increases by one per line
    LogLevel level;
    std::string text;
};

class Log {
  public:
    // Opens (appends to) `file` and writes the opening line: version, data dir and seed. A file that
    // reaches 1 MB is renamed `<file>.1` (the older ones shift to .2 and .3; a fourth is dropped) and a
    // new one begins, at Open and while writing.
    static bool Open(const std::filesystem::path& file, std::string_view version,
                     const std::filesystem::path& dataDir, std::uint64_t seed);
    static void Close();

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines with seq > afterSeq still held in memory (the newest 10,000 are kept).
    static std::vector<LogLine> Since(std::uint64_t afterSeq);
    static std::uint64_t LastSeq();

    // When false (e.g. in unit tests) lines are not echoed to standard error.
    static void SetEcho(bool echo);
};

}  // namespace engine
