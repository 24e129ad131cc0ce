// The screenshot key: the lowest free "screenshot" N ".png" in the data dir's screenshots/ folder, never
// overwriting, never through a symlink, and nothing written without a screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/ScreenCapture.h"
#include "game/camera/TakeScreenshot.h"
#include "tests/game/camera/CameraFixture.h"

namespace fs = std::filesystem;
using camera_support::CameraFixture;
using engine::ScreenCapture;

namespace {

// Presses F9 with a made-up frame as the screen and checks which files appear on disk and what the
// older ones still hold. SetUp points the capture code at a data folder inside the fixture's own
// directory, next to a second folder that must stay untouched. A test has to call WithScreen
// before pressing the key if it expects a picture.
class TakeScreenshotTest : public CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        // SetDirectory takes the data directory and the screenshots folder lies directly in it, so
        // the parent is the value TearDown has to hand back.
        savedDir = ScreenCapture::ScreenshotFolder().parent_path();
        data = dir.Path() / "data";
        outside = dir.Path() / "elsewhere";
        fs::create_directories(data);
        fs::create_directories(outside);
        ScreenCapture::SetDirectory(data);
        // Only the path is set. The folder is left uncreated, because some tests check when it
        // first appears.
        folder = data / "screenshots";
        world->CreateGameObject("Screenshots")->AddComponent<TakeScreenshot>();
        Frames(1);
    }
    void TearDown() override {
        // The grabber and the directory are static and outlive the fixture. A grabber left in
        // place would give the test without a screen a picture to save.
        ScreenCapture::SetGrabber(nullptr);
        ScreenCapture::SetDirectory(savedDir);
        CameraFixture::TearDown();
    }
    // A 2 × 2 frame of one grey.
    void WithScreen() {
        ScreenCapture::SetGrabber([](std::vector<std::uint8_t>& rgba, int& w, int& h) {
            w = h = 2;
            // 2 * 2 pixels of 4 bytes each make 16.
            rgba.assign(16, 128);
            return true;
        });
    }
    void PressF9() {
        Touch().PressKey(engine::KeyCode::F9);
        Frames(1);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next key press.
    static void Put(const fs::path& file) { std::ofstream(file) << "kept"; }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        // Iterating over a folder that does not exist throws, so a missing folder counts as
        // holding no names.
        if (fs::exists(folder))
            for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
    }

    fs::path savedDir, data, outside, folder;
};

TEST_F(TakeScreenshotTest, MakesTheFolderAndStartsAtOne) {
    WithScreen();
    Frames(5);
    EXPECT_FALSE(fs::exists(folder)) << "nothing without F9";
    PressF9();
    EXPECT_EQ(Names(), (std::set<std::string>{"screenshot1.png"}));
    EXPECT_GT(fs::file_size(folder / "screenshot1.png"), 0u);
    Frames(3);
    EXPECT_EQ(Names().size(), 1u) << "one capture per press";
}

TEST_F(TakeScreenshotTest, TakesTheLowestFreeNameAndGoesOnFromThere) {
    WithScreen();
    fs::create_directories(folder);
    Put(folder / "screenshot1.png");
    Put(folder / "screenshot2.png");
    PressF9();
    EXPECT_TRUE(fs::exists(folder / "screenshot3.png"));
    EXPECT_EQ(Read(folder / "screenshot1.png"), "kept");
    EXPECT_EQ(Read(folder / "screenshot2.png"), "kept");

    Put(folder / "screenshot4.png");  // taken meanwhile
    // The last capture was 3, so 4 is tried next, found taken and passed over for 5.
    PressF9();
    EXPECT_TRUE(fs::exists(folder / "screenshot5.png"));
    EXPECT_EQ(Read(folder / "screenshot4.png"), "kept");

    // Number 1 is free again, but the same component does not go back to it: the search from the
    // lowest number applies to its first capture.
    fs::remove(folder / "screenshot1.png");
    PressF9();
    EXPECT_TRUE(fs::exists(folder / "screenshot6.png")) << "later captures go on from the last number";
    EXPECT_FALSE(fs::exists(folder / "screenshot1.png"));
}

TEST_F(TakeScreenshotTest, ASymlinkedNameIsTakenAndNeverFollowed) {
    WithScreen();
    fs::create_directories(folder);
    Put(outside / "victim.png");
    fs::create_symlink(outside / "victim.png", folder / "screenshot1.png");
    // fs::exists follows links and reports false for a dangling one. A check made that way would
    // take this name for free, and writing to it would create missing.png outside the folder.
    fs::create_symlink(outside / "missing.png", folder / "screenshot2.png");  // dangling
    PressF9();
    // symlink_status looks at the entry itself, so this proves a real file and not a link to one.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "screenshot3.png")));
    EXPECT_EQ(Read(outside / "victim.png"), "kept");
    EXPECT_FALSE(fs::exists(outside / "missing.png"));
}

TEST_F(TakeScreenshotTest, ASymlinkedFolderIsRefused) {
    WithScreen();
    // The link leads to a real directory, so a plain check that the folder exists would accept it.
    fs::create_directory_symlink(outside, folder);
    PressF9();
    EXPECT_TRUE(fs::is_empty(outside)) << "nothing written through the link";
    EXPECT_EQ(LogLinesWith("is a symlink"), 1);
}

TEST_F(TakeScreenshotTest, WithoutAScreenItLogsAndWritesNothing) {
    PressF9();
    // The screen has to be asked for before the folder is made, or a failed capture would leave an
    // empty folder behind.
    EXPECT_FALSE(fs::exists(folder)) << "not even the folder";
    EXPECT_EQ(LogLinesWith("there is no window"), 1);
}

}  // namespace
