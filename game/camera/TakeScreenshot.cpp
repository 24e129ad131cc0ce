/*
 * Finds a free file name when F9 goes down and hands it to the screen capture. The number is
 * chosen first, then the folder is checked and made, and the capture comes last. The counter moves
 * on even when a folder check stops the capture.
 */
#include "game/camera/TakeScreenshot.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/input/TouchControls.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ScreenCapture.h"

namespace fs = std::filesystem;
using engine::ScreenCapture;

namespace {
// Anything at that path, a dangling symlink included.
bool Taken(const fs::path& file) {
    std::error_code ec;
    // Looks at the link itself; a test that follows links would report a dangling one as missing
    // and its name as free.
    return fs::symlink_status(file, ec).type() != fs::file_type::not_found;
}
}  // namespace

void TakeScreenshot::Update() {
    if (!engine::TouchControls::GetKeyDown(engine::KeyCode::F9)) return;
    const fs::path folder = ScreenCapture::ScreenshotFolder();
    std::string name;
    do {
        // Raised before the test, so with screenshot1.png and screenshot2.png present the first
        // capture is number 3.
        ++screenshotCount;
        name = "screenshot" + std::to_string(screenshotCount) + ".png";
    } while (Taken(folder / name));

    // Without a window the folder work is skipped, so no empty folder is left behind.
    if (ScreenCapture::CanCapture()) {
        std::error_code ec;
        if (fs::is_symlink(folder, ec)) {
            engine::Log::Warning("screenshot " + name + ": " + folder.string() +
                                 " is a symlink; not following it, nothing written");
            return;
        }
        std::string error;
        if (!engine::Paths::EnsureDir(folder, &error)) {
            engine::Log::Warning("screenshot " + name + ": " + error);
            return;
        }
    }
    // Relative to the capture directory, which ScreenshotFolder() is inside; headless this logs that
    // there is no window and writes nothing.
    ScreenCapture::CaptureScreenshot((fs::path("screenshots") / name).string());
}

void TakeScreenshot::Reflect(engine::TypeBuilder<TakeScreenshot>& t) {
    t.field<&TakeScreenshot::screenshotCount>("screenshotCount");
}
