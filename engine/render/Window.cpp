/*
 * Creates an SDL window with an OpenGL context, tracks its drawable size and full-screen state,
 * and turns SDL events into changes of that state. Open does the whole set-up and hands the window
 * to its caller. Afterwards Handle reacts to events, and size changes run through RefreshSize,
 * which also publishes them to the static Screen fields. A frame is drawn, optionally read back
 * with ReadPixels, and then shown with Present.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // From here on an early return destroys `w`, and its destructor releases whatever exists so
    // far and balances the SDL_InitSubSystem above.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // epoxy reports major * 10 + minor for the current context, so it can be asked only after
    // SDL_GL_MakeCurrent. A 2.1 context gives 21, which fails the test and prints as "2.1".
    if (epoxy_gl_version() < 33) {
        error = "the display offers OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ", the game needs 3.3";
        return nullptr;
    }
    // Records what the driver granted, not what was asked: a refused swap interval leaves vsync_
    // false.
    w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    w->fullscreen_ = options.fullscreen;
    w->RefreshSize();
    Log::Info(std::string("window: ") + std::to_string(w->width_) + "x" + std::to_string(w->height_) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", OpenGL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // Pairs with the SDL_InitSubSystem in Open; SDL counts these calls, so other users of video
    // keep it running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Reads fullscreen_ as well as the drawable size, so callers set that field before calling.
void Window::RefreshSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    Screen::width = width_;
    Screen::height = height_;
    Screen::fullScreen = fullscreen_;
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("window: cannot switch full screen: ") + SDL_GetError());
        // fullscreen_ keeps its old value, so the next F11 tries the same switch again.
        return;
    }
    fullscreen_ = fullscreen;
    RefreshSize();
}

bool Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESIZED)
                RefreshSize();
            // Window events of other kinds, such as focus changes, count as handled too and go no
            // further.
            return true;
        case SDL_KEYDOWN:
            // Ignoring key repeats keeps a held F11 from flipping the mode over and over.
            if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
                SetFullscreen(!fullscreen_);
                return true;
            }
            return false;
        default:
            return false;
    }
}

Vector2 Window::ToPixels(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // On a high-DPI display the drawable can be larger than the window: 2560 pixels over 1280
    // units gives 2, so x = 100 becomes 200. A zero window size falls back to 1, avoiding a
    // division by zero.
    const float sx = w > 0 ? static_cast<float>(width_) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(height_) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

// Call it before Present, since the back buffer's contents are undefined after a swap. It needs
// the context current, and leaves framebuffer 0 bound for reading. With an empty drawable it
// returns false and leaves the outputs untouched.
bool Window::ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) {
    if (width_ <= 0 || height_ <= 0) return false;
    width = width_;
    height = height_;
    std::vector<unsigned char> flipped(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    rgba.resize(flipped.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // OpenGL returns the bottom row first, so rows are copied in reverse: at height 720, output
    // row 0 comes from row 719.
    for (int y = 0; y < height; ++y)
        std::copy_n(flipped.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                    rgba.data() + y * row);
    return true;
}

}  // namespace engine
