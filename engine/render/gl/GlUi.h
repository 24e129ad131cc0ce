#pragma once
// GlUi: draws the UI with Dear ImGui's draw lists after the cameras: every active Image, Text, Slider
// and Scrollbar of the world UI and the root canvases in UiWalk order, then the frame's OnGUI draw
// commands on top. Widgets under a Selectable show its state (held down: darker; not interactable:
// faded). Images draw by type: simple (stretched; with preserveAspect fitted and centred), sliced (the
// sprite's border insets kept at their size, the middle stretched), tiled (the sprite repeated at its
// size from the lower-left corner, cut at the far edges), filled. Sliced and tiled need the sprite's
// size in sprites.json; without it they draw as simple. A sprite pixel is one canvas unit on a canvas
// and a centimetre in world UI; world UI text is kept within its rect's height.
// Private to engine/render (includes GL and ImGui).
#include <epoxy/gl.h>

#include "engine/render/gl/GlImGuiContext.h"

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLayoutCache.h"

struct ImGuiContext;

namespace engine {
class Button;
class Image;
class OnScreenControls;
class World;
}  // namespace engine

namespace engine::gl {

class GlTextures;

// One textured quad of an image: screen pixels (x, y the top-left corner) and the part of the picture
// it shows (uv 0..1 from the picture's top-left corner).
struct ImagePiece {
    Rect screen;
    Vector2 uvMin, uvMax;
};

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

    // The quads `image` draws in `area` (screen pixels) when one sprite pixel is `pixelsPerSpritePixel`
    // screen pixels; filled images come back whole (the fill is cut when drawing).
    static std::vector<ImagePiece> Pieces(const Image& image, const Rect& area, float pixelsPerSpritePixel);
    // `area` shrunk to the sprite's aspect and centred (the area itself when the sprite has no size).
    static Rect FitAspect(const Rect& area, Vector2 spriteSize);

  private:
    GlImGuiContext imgui_;
    TextLayoutCache textLines_;  // the labels' lines, kept while they stay the same
    int widgets_ = 0;
};

}  // namespace engine::gl
