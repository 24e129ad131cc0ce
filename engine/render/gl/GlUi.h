#pragma once
// GlUi: draws the screen UI with Dear ImGui's draw lists after the cameras: every active Image, Text,
// Slider and Scrollbar of the root canvases in UiWalk order, then the frame's OnGUI draw commands on
// top. Widgets under a Selectable show its state (held down: darker; not interactable: faded).
// Private to engine/render (includes GL and ImGui).
#include <epoxy/gl.h>

struct ImGuiContext;

namespace engine {
class Button;
class OnScreenControls;
class World;
}  // namespace engine

namespace engine::gl {

class GlTextures;

class GlUi {
  public:
    GlUi();
    ~GlUi();
    GlUi(const GlUi&) = delete;
    GlUi& operator=(const GlUi&) = delete;

    // Into the bound default framebuffer of `width` x `height` pixels; `controls` (if any, and visible)
    // under the canvases.
    void Draw(const World& world, int width, int height, GlTextures& textures, const Button* pressed,
              const OnScreenControls* controls);
    int widgetsDrawn() const { return widgets_; }

  private:
    ImGuiContext* context_ = nullptr;
    int widgets_ = 0;
};

}  // namespace engine::gl
