/*
 * Gives store tests a private folder and helpers to work with it. ScratchDir names the folder
 * after the running test, while ReadBytes and WriteBytes handle whole files as raw bytes.
 * LinesSince and ErrorsSince filter the log by level: a test notes a sequence number, acts, then
 * asks what was logged since.
 */
#pragma once
// A fresh, empty folder under the system temp dir for one test, removed with everything in it afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace storetest {

class ScratchDir {
  public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised test names contain slashes, which would make nested folders, so the loop
        // below replaces them. With no test running the name is "bench".
        std::string name =
            info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "bench";
        for (char& c : name) {
            if (c == '/' || c == ' ') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() /
                ("herocity-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // An earlier process with the same pid may have left this folder behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        // With ec a failed removal does not throw, since an exception leaving a destructor would
        // end the program.
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<engine::LogLine> LinesSince(std::uint64_t seq, engine::LogLevel level) {
    std::vector<engine::LogLine> lines;
    for (engine::LogLine& line : engine::Log::Since(seq)) {
        if (line.level == level) lines.push_back(std::move(line));
    }
    return lines;
}

inline std::vector<engine::LogLine> ErrorsSince(std::uint64_t seq) {
    return LinesSince(seq, engine::LogLevel::Error);
}

}  // namespace storetest
