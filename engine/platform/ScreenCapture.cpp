/*
 * Turns a frame of RGBA pixels into a PNG on disk, refusing to replace a file that is already
 * there. A named capture is checked first, then the installed grabber fills a buffer, and the
 * buffer goes to the PNG writer, which can also be called on its own. Grabber and directory live
 * in function-local statics, so both have to be set before a capture can use them. Failures go
 * through one helper that logs a warning and fills the caller's error text.
 */
#include "engine/platform/ScreenCapture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <stb_image_write.h>

#include "engine/platform/Log.h"

namespace engine {
namespace {
ScreenCapture::Grabber& G() {
    static ScreenCapture::Grabber grabber;
    return grabber;
}
std::filesystem::path& Dir() {
    static std::filesystem::path dir;
    return dir;
}
bool Fail(std::string* error, const std::string& why) {
    Log::Warning(why);
    if (error) *error = why;
    return false;
}
}  // namespace

void ScreenCapture::SetGrabber(Grabber grabber) { G() = std::move(grabber); }
bool ScreenCapture::CanCapture() { return static_cast<bool>(G()); }
void ScreenCapture::SetDirectory(const std::filesystem::path& dir) { Dir() = dir; }
std::filesystem::path ScreenCapture::ScreenshotFolder() { return Dir() / "screenshots"; }

bool ScreenCapture::WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width,
                             int height, std::string* error) {
    // The cast comes first so the product is computed in size_t, not int; a 1280x720 frame has to
    // bring exactly 3,686,400 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return Fail(error, "screenshot " + file.string() + ": the frame is empty or its size is wrong");
    // Claim the name first (O_EXCL), so two captures can never overwrite one file.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return Fail(error, "screenshot " + file.string() + ": " +
                               (errno == EEXIST ? std::string("the file exists already; not overwritten")
                                                : std::string(std::strerror(errno))));
    // The write callback returns nothing, so a failed write is carried out of it in ok, which also
    // turns later calls into no-ops.
    struct Sink {
        int fd;
        bool ok = true;
    } sink{fd};
    int written = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* s = static_cast<Sink*>(context);
            const char* p = static_cast<const char*>(data);
            // write may take fewer bytes than asked for, so the loop continues from where it
            // stopped.
            while (s->ok && size > 0) {
                ssize_t n = ::write(s->fd, p, static_cast<std::size_t>(size));
                if (n <= 0) {
                    s->ok = false;
                    break;
                }
                p += n;
                size -= static_cast<int>(n);
            }
        },
        &sink, width, height, 4, rgba.data(), width * 4);
    bool closed = ::close(fd) == 0;
    // close can be the first to report a failed write. The file was created by this call, so
    // removing the partial one destroys nothing older; ec keeps a failed removal from throwing.
    if (!written || !sink.ok || !closed) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return Fail(error, "screenshot " + file.string() + ": writing the PNG failed");
    }
    Log::Info("screenshot written to " + file.string());
    return true;
}

bool ScreenCapture::CaptureScreenshot(const std::string& file, std::string* error) {
    std::filesystem::path name(file);
    if (file.empty()) return Fail(error, "screenshot: no file name given");
    // Whole path elements are compared: "a/../b.png" is refused, "a..b.png" passes.
    for (const auto& part : name)
        if (part == "..") return Fail(error, "screenshot " + file + ": '..' is not allowed in the file name");
    std::filesystem::path target = name.is_absolute() || Dir().empty() ? name : Dir() / name;
    if (!G()) return Fail(error, "screenshot " + file + ": cannot capture, there is no window (headless run)");
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!G()(rgba, width, height)) return Fail(error, "screenshot " + file + ": the window gave no frame");
    return WritePng(target, rgba, width, height, error);
}

}  // namespace engine
