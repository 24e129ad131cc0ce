#pragma once
// Window: the game's one desktop window with its OpenGL 3.3 core context. Windowed or full screen
// (desktop resolution), resizable; F11 toggles full screen. The size it reports is the drawable's, in
// pixels, which is what the screen, the canvases and the pointer all measure in.
// SDL stays inside engine/render's sources: events come in as the opaque SDL_Event of SdlInput.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class Window {
  public:
    struct Options {
        std::string title = "Hero City";
        int width = 1280;  // client area, pixels; full screen uses the desktop's size
        int height = 720;
        bool fullscreen = false;
        bool vsync = true;
    };

    // Opens the window, or returns null with `error` set (no display, no GL 3.3 core).
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool fullscreen() const { return fullscreen_; }
    bool closeRequested() const { return closeRequested_; }
    bool vsync() const { return vsync_; }

    void SetFullscreen(bool fullscreen);
    // Resizes, F11, the close button: true when the event was the window's business.
    bool Handle(const SDL_Event& event);
    // A point in window coordinates (what SDL's mouse events carry) in drawable pixels.
    Vector2 ToPixels(int x, int y) const;
    // Shows what was drawn since the last call.
    void Present();
    // Makes the context current (the renderer's GL calls need it).
    void MakeCurrent();
    // Reads the back buffer, top row first, RGBA.
    bool ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height);
    // The SDL window, for the UI backend's eyes only (an SDL_Window*).
    void* nativeHandle() const { return window_; }
    void* glContext() const { return context_; }

  private:
    Window() = default;
    void RefreshSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
    bool closeRequested_ = false;
    bool vsync_ = false;
};

}  // namespace engine
