#pragma once
// Renderer: the world's drawing service in a window. At the end of each frame (System::EndFrame, after
// OnGUI has recorded its draws) it draws every enabled camera in depth order: one with a target texture
// into that texture, the others onto the screen (the first clears to its background colour, later ones
// draw over it); then the screen UI and the OnGUI draws on top. The picture is shown at the start of the
// next frame, so between frames the back buffer holds the last frame for screenshots.
// At each frame's start it takes the window's size into Screen and Canvas::screenSize.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/Vector3.h"

namespace engine {

class ParticleSystem;
class Window;

class Renderer final : public System {
  public:
    // The window outlives the renderer.
    explicit Renderer(Window& window);
    ~Renderer() override;

    Vector3 lightDirection{-0.3f, -1.0f, 0.45f};  // the way the sunlight travels
    Color lightColor{1.0f, 0.96f, 0.88f, 1.0f};
    Color ambient{0.38f, 0.40f, 0.45f, 1.0f};
    float fogStart = 0.45f;  // fog thickens from this fraction of a camera's far plane to the plane

    void BeginFrame() override;
    void EndFrame() override;

    // Draws now (EndFrame does this) and leaves the picture in the back buffer.
    void Draw();
    // Shows the drawn frame if it has not been shown yet.
    void Present();

    long long framesDrawn() const { return framesDrawn_; }
    int meshesDrawn() const { return meshesDrawn_; }    // in the last frame, over all cameras
    int widgetsDrawn() const { return widgetsDrawn_; }  // UI widgets in the last frame

  private:
    struct Gl;
    void GatherParticles();
    // Effects that have stopped emitting, with the seconds of game time since: their last particles
    // fade out over that time.
    std::vector<std::pair<Ref<ParticleSystem>, float>> stopped_;
    Window& window_;
    std::unique_ptr<Gl> gl_;
    bool unshown_ = false;
    long long framesDrawn_ = 0;
    int meshesDrawn_ = 0;
    int widgetsDrawn_ = 0;
};

}  // namespace engine
