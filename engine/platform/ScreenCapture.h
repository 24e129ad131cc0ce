#pragma once
// ScreenCapture: writes the current frame to a PNG file. The window installs the grabber that reads its
// pixels; without one (headless) a capture is refused with one log line.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class ScreenCapture {
public:
    // Fills `rgba` (top row first, 4 bytes per pixel) and the size; false when there is nothing to read.
    using Grabber = std::function<bool(std::vector<std::uint8_t>& rgba, int& width, int& height)>;
    static void SetGrabber(Grabber grabber);
    static bool CanCapture();

    // Relative names go to `SetDirectory` (the data dir). Never overwrites an existing file and never
    // writes outside that directory through "..". Returns false with `error` set when nothing was written.
    static bool CaptureScreenshot(const std::string& file, std::string* error = nullptr);
    static void SetDirectory(const std::filesystem::path& dir);
    // Where the screenshot key's numbered captures go: `screenshots/` in that directory (not created here).
    static std::filesystem::path ScreenshotFolder();

    // The PNG writer itself, for the grabber's pixels (and tests).
    static bool WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width,
                         int height, std::string* error = nullptr);
};

}  // namespace engine
