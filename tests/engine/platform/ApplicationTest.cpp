// Links are opened without a shell, http(s) only; quitting is a request; screenshots never overwrite.
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/platform/ScreenCapture.h"
#include "tests/engine/store/ScratchDir.h"

namespace {

using engine::Application;

// Application keeps its state in statics shared by the whole process, so it is reset on both sides
// of each test: neither a recorded link nor a quit request can leak from one test into the next.
class ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        Application::Reset();
    }
    void TearDown() override {
        Application::Reset();
        // Only FakeBrowser fills savedPath_, so tests that leave PATH alone skip the restore.
        if (!savedPath_.empty()) setenv("PATH", savedPath_.c_str(), 1);
    }
    // Puts a stand-in xdg-open first on PATH that writes its arguments, one per line, to `argsFile`.
    void FakeBrowser(const std::filesystem::path& dir, const std::filesystem::path& argsFile) {
        std::filesystem::path script = dir / "xdg-open";
        // The script writes to a .tmp name and then renames it, so argsFile appears only once it
        // is complete and a test may poll for its existence. The unnamed stream closes at the end
        // of this statement, before anything tries to run the script.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << argsFile.string()
                              << ".tmp'\nmv '" << argsFile.string() << ".tmp' '" << argsFile.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // Call this once per test: a second call would save the PATH already changed by the first.
        savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir.string() + ":" + savedPath_).c_str(), 1);
    }
    std::string savedPath_;
};

TEST_F(ApplicationTest, OnlyPlainHttpLinksAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The scheme is matched without regard to case. The refused links cover other schemes, a
    // leading dash on the link or on the host, spaces, quotes, a newline, and a link with no host.
    const Case cases[] = {
        {"https://example.com/store?id=hero.city", true},
        {"http://example.com", true},
        {"HTTPS://example.com/a%20b", true},
        {"https://example.com/?q=$(touch%20x);id", true},  // odd but inert: it is one argument, never a command
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.com", false},
        {"https://-oProxyCommand=x", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/'q'", false},
        {"https://example.com/\nsecond", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST_F(ApplicationTest, OpenUrlPassesTheLinkAsOneArgumentAndNeverRunsAShell) {
    storetest::ScratchDir dir;
    std::filesystem::path args = dir / "args.txt";
    FakeBrowser(dir.Path(), args);
    Application::SetLaunchUrls(true);
    // The link is full of shell syntax: command substitution, separators, a pipe and a redirect.
    // It has to reach the launcher byte for byte.
    const std::string url = "https://example.com/?q=$(touch%20" + (dir / "pwned").string() + ");id&x=|y>z";
    Application::OpenURL(url);
    // Refused links never reach the launcher at all.
    Application::OpenURL("https://example.com/\"; touch " + (dir / "pwned2").string() + "; \"");
    // The launcher is a separate process, so its output is awaited, for about 5 s at most (500
    // polls of 10 ms).
    for (int i = 0; i < 500 && !std::filesystem::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Application::Reset();  // reaps the launcher
    ASSERT_TRUE(std::filesystem::exists(args));
    // The script prints one line per argument, so the link plus a single newline proves there was
    // exactly one argument.
    EXPECT_EQ(storetest::ReadBytes(args), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned2"));
}

TEST_F(ApplicationTest, HeadlessRunsRecordLinksAndQuitRequests) {
    EXPECT_FALSE(Application::quitRequested());
    Application::OpenURL("https://example.com/rate");
    Application::OpenURL("mailto:someone@example.com");
    // A mailto link is recorded too, although it is not http(s).
    EXPECT_EQ(Application::lastUrl(), "mailto:someone@example.com");
    ASSERT_EQ(Application::openedUrls().size(), 2u);
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
}

TEST(ScreenCaptureTest, WritesPngsAndNeverOverwrites) {
    engine::Log::SetEcho(false);
    storetest::ScratchDir dir;
    engine::ScreenCapture::SetDirectory(dir.Path());
    // An empty grabber stands for having no window: the capture must fail and say so.
    engine::ScreenCapture::SetGrabber({});
    std::string error;
    EXPECT_FALSE(engine::ScreenCapture::CaptureScreenshot("screenshot0.png", &error));
    EXPECT_NE(error.find("there is no window"), std::string::npos) << error;

    engine::ScreenCapture::SetGrabber([](std::vector<std::uint8_t>& rgba, int& w, int& h) {
        w = 4;
        h = 2;
        rgba.assign(static_cast<std::size_t>(w * h * 4), 200);
        return true;
    });
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot("screenshot0.png", &error)) << error;
    std::string png = storetest::ReadBytes(dir / "screenshot0.png");
    // A PNG starts with an 8-byte signature whose bytes 1 to 3 spell PNG, then the IHDR length and
    // type, 4 bytes each. Width fills bytes 16 to 19 and height 20 to 23, high byte first, so the
    // small values 4 and 2 sit in bytes 19 and 23.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(static_cast<unsigned char>(png[19]), 4u) << "width in the IHDR chunk";
    EXPECT_EQ(static_cast<unsigned char>(png[23]), 2u) << "height in the IHDR chunk";

    EXPECT_FALSE(engine::ScreenCapture::CaptureScreenshot("screenshot0.png", &error));
    EXPECT_NE(error.find("exists already"), std::string::npos) << error;
    EXPECT_EQ(storetest::ReadBytes(dir / "screenshot0.png"), png);
    // A name that climbs out of the capture directory is refused, and nothing appears in the
    // parent.
    EXPECT_FALSE(engine::ScreenCapture::CaptureScreenshot("../outside.png", &error));
    EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "outside.png"));
    // Both settings outlive the test, so they are cleared for whatever runs next in this process.
    engine::ScreenCapture::SetGrabber({});
    engine::ScreenCapture::SetDirectory({});
}

}  // namespace
