#include "engine/platform/Log.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>
#include <system_error>

namespace engine {

namespace {

// Enough for the console's "expect log" marks over a long scenario without growing without bound.
constexpr std::size_t kKeptLines = 10000;

// The log file is cut at 1 MB (some 8,000 lines, hours of play) and the three before it are kept as
// herocity.log.1 (newest) .. .3, so the data dir never holds more than 4 MB of log.
constexpr long kMaxFileBytes = 1L << 20;
constexpr int kKeptOldFiles = 3;

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::filesystem::path path;  // of the open file
    bool echo = true;
    std::uint64_t lastSeq = 0;
    std::deque<LogLine> lines;  // lines.front().seq == lastSeq - lines.size() + 1
};

// Never destroyed: lines may still be written from other static destructors at exit.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[I] ";
        case LogLevel::Warning:
            return "[W] ";
        case LogLevel::Error:
            return "[E] ";
    }
    return "[?] ";
}

// Local wall-clock time to the millisecond, e.g. "2024-05-01 18:04:09.250 ".
void WriteTimestamp(std::FILE* file) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    text[length] = '\0';
    std::fprintf(file, "%s.%03ld ", text, static_cast<long>(now.tv_nsec / 1000000));
}

std::filesystem::path OldFile(const std::filesystem::path& file, int n) {
    std::filesystem::path old = file;
    old += "." + std::to_string(n);
    return old;
}

// herocity.log.2 -> .3, .1 -> .2, herocity.log -> .1 (the oldest one is replaced). Should the live file
// refuse to move, it is emptied instead: a log that stays small beats a log that is whole.
void ShiftOldFiles(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = kKeptOldFiles - 1; n >= 1; --n) {
        if (std::filesystem::exists(OldFile(file, n), ec)) std::filesystem::rename(OldFile(file, n), OldFile(file, n + 1), ec);
    }
    std::filesystem::rename(file, OldFile(file, 1), ec);
    if (ec) std::filesystem::resize_file(file, 0, ec);
}

void RotateIfFull(LogState& state) {
    if (state.file == nullptr || std::ftell(state.file) < kMaxFileBytes) return;
    std::fclose(state.file);
    ShiftOldFiles(state.path);
    state.file = std::fopen(state.path.c_str(), "a");
}

void WriteLocked(LogState& state, LogLevel level, std::string_view text) {
    const char* tag = LevelTag(level);
    if (state.echo) {
        std::fputs(tag, stderr);
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (state.file != nullptr) {
        WriteTimestamp(state.file);
        std::fputs(tag, state.file);
        std::fwrite(text.data(), 1, text.size(), state.file);
        std::fputc('\n', state.file);
        // Flushed per line so a crash still leaves the last lines on disk.
        std::fflush(state.file);
        RotateIfFull(state);
    }
    state.lines.push_back(LogLine{++state.lastSeq, level, std::string(text)});
    while (state.lines.size() > kKeptLines) state.lines.pop_front();
}

}  // namespace

bool Log::Open(const std::filesystem::path& file, std::string_view version,
               const std::filesystem::path& dataDir, std::uint64_t seed) {
    try {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        if (state.file != nullptr) {
            std::fclose(state.file);
            state.file = nullptr;
        }

        std::string problem;
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            problem = "cannot create directory '" + file.parent_path().string() + "': " + ec.message();
        } else {
            if (std::filesystem::file_size(file, ec) >= static_cast<std::uintmax_t>(kMaxFileBytes) && !ec) {
                ShiftOldFiles(file);
            }
            state.path = file;
            state.file = std::fopen(file.c_str(), "a");
            const int openErrno = errno;
            if (state.file == nullptr) {
                problem = "cannot open '" + file.string() +
                          "' for appending: " + std::generic_category().message(openErrno);
            }
        }
        if (!problem.empty()) {
            WriteLocked(state, LogLevel::Error,
                        "Log file not opened, " + problem + "; logging to memory and stderr only");
        }
        // Written even without a file so standard error still records what this run was.
        WriteLocked(state, LogLevel::Info,
                    "Hero City " + std::string(version) + " data dir " + dataDir.string() + " seed " +
                        std::to_string(seed));
        return problem.empty();
    } catch (...) {
        return false;
    }
}

void Log::Close() {
    try {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        if (state.file != nullptr) {
            std::fclose(state.file);
            state.file = nullptr;
        }
    } catch (...) {
    }
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    try {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        WriteLocked(state, level, text);
    } catch (...) {
        // Out of memory or a broken mutex: dropping one line beats taking the game down.
    }
}

std::vector<LogLine> Log::Since(std::uint64_t afterSeq) {
    try {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        std::vector<LogLine> result;
        if (state.lines.empty() || afterSeq >= state.lastSeq) return result;
        const std::uint64_t firstSeq = state.lines.front().seq;
        const std::size_t skip = afterSeq < firstSeq ? 0 : static_cast<std::size_t>(afterSeq - firstSeq + 1);
        result.assign(state.lines.begin() + static_cast<std::ptrdiff_t>(skip), state.lines.end());
        return result;
    } catch (...) {
        return {};
    }
}

std::uint64_t Log::LastSeq() {
    try {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        return state.lastSeq;
    } catch (...) {
        return 0;
    }
}

void Log::SetEcho(bool echo) {
    try {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        state.echo = echo;
    } catch (...) {
    }
}

}  // namespace engine
