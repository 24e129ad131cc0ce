/*
 * Checks how Paths picks the default data directory and the data root, and how it creates
 * directories and reports failures. Most of these choices depend on environment variables, which
 * belong to the whole process. Tests therefore change them through the fixture's SetEnv, which
 * remembers the old values so that TearDown can put them back.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/platform/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back afterwards.
class PathsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            // An empty optional means the variable was not set before. It is removed again, since
            // being set to an empty string is a different state.
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        // The override is process-wide and wins over the environment, so a leftover one would
        // mislead later tests.
        Paths::SetDataRoot({});
        if (!tempDir_.empty()) fs::remove_all(tempDir_);
    }

    void SetEnv(const std::string& name, const char* value) {
        // Only the first change of a name saves its old value. Tests set the same name repeatedly,
        // and a later save would record a test value as the original.
        if (saved_.find(name) == saved_.end()) {
            const char* old = std::getenv(name.c_str());
            // The value is copied into a string because a later setenv may invalidate the pointer
            // from getenv.
            saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value != nullptr) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    const fs::path& TempDir() {
        // The directory is made on first use, so tests that touch no files create none, and
        // TearDown then has nothing to remove.
        if (tempDir_.empty()) {
            tempDir_ =
                fs::temp_directory_path() / ("herocity-paths-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
            fs::remove_all(tempDir_);
            fs::create_directories(tempDir_);
        }
        return tempDir_;
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
    fs::path tempDir_;
};

TEST_F(PathsTest, DefaultDataDirFollowsXdgRules) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    // XDG_DATA_HOME counts only when it is an absolute path. Unset, empty and relative values,
    // ./share included, all fall back to .local/share under HOME.
    const Case cases[] = {
        {"/srv/share", "/home/ann", "/srv/share/herocity"},
        {"/srv/share/", "/home/ann", "/srv/share/herocity"},
        {nullptr, "/home/ann", "/home/ann/.local/share/herocity"},
        {"", "/home/ann", "/home/ann/.local/share/herocity"},
        {"relative/share", "/home/ann", "/home/ann/.local/share/herocity"},
        {"./share", "/home/ann", "/home/ann/.local/share/herocity"},
    };
    for (const Case& c : cases) {
        SetEnv("XDG_DATA_HOME", c.xdg);
        SetEnv("HOME", c.home);
        EXPECT_EQ(Paths::DefaultDataDir().lexically_normal(), fs::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(PathsTest, DefaultDataDirWithoutHomeIsStillAbsolute) {
    SetEnv("XDG_DATA_HOME", nullptr);
    SetEnv("HOME", nullptr);
    const fs::path dir = Paths::DefaultDataDir();
    // With neither variable set the exact place is left open. It must still be absolute, so that
    // it does not depend on the working directory.
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_EQ(dir.filename(), "herocity");
}

TEST_F(PathsTest, EnsureDirCreatesNestedDirectories) {
    const fs::path dir = TempDir() / "a" / "b" / "c";
    std::string error;
    EXPECT_TRUE(Paths::EnsureDir(dir, &error)) << error;
    EXPECT_TRUE(fs::is_directory(dir));
    // Existing is fine, and the error pointer is optional.
    EXPECT_TRUE(Paths::EnsureDir(dir, nullptr));
}

TEST_F(PathsTest, EnsureDirReportsPathAndReason) {
    const fs::path file = TempDir() / "taken";
    std::ofstream(file) << "not a directory";

    struct Case {
        fs::path dir;
        const char* reason;
    };
    const Case cases[] = {
        {file / "sub", "not a directory"},  // a parent is a plain file
        {file, "not a directory"},          // the directory itself is a plain file
        {fs::path(), "empty"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Paths::EnsureDir(c.dir, &error)) << c.dir;
        // The path is quoted even when it is empty, so the third case looks for a bare pair of
        // quotes.
        EXPECT_NE(error.find("'" + c.dir.string() + "'"), std::string::npos) << error;
        std::string lower = error;
        // The system's reason may start with a capital, so the text is lowered before the search.
        // The cast is needed because tolower is undefined for negative char values.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_NE(lower.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(Paths::EnsureDir(c.dir, nullptr));
    }
}

TEST_F(PathsTest, DataRootOverrideThenEnvironmentThenBuildTree) {
    SetEnv("HEROCITY_DATA_ROOT", nullptr);
    EXPECT_EQ(Paths::DataRoot(), fs::path(HEROCITY_TEST_DATA_ROOT));

    // An empty variable counts as unset.
    SetEnv("HEROCITY_DATA_ROOT", "");
    EXPECT_EQ(Paths::DataRoot(), fs::path(HEROCITY_TEST_DATA_ROOT));

    SetEnv("HEROCITY_DATA_ROOT", "/opt/herocity/data");
    EXPECT_EQ(Paths::DataRoot(), fs::path("/opt/herocity/data"));

    Paths::SetDataRoot("/tmp/fixture-data");
    EXPECT_EQ(Paths::DataRoot(), fs::path("/tmp/fixture-data"));

    // Clearing the override brings back the environment value, which is still set from above.
    Paths::SetDataRoot({});
    EXPECT_EQ(Paths::DataRoot(), fs::path("/opt/herocity/data"));
}

}  // namespace
}  // namespace engine
