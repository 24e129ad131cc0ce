#pragma once
// GUI: immediate-mode drawing from a component's OnGUI. The world calls OnGUI once per frame, after
// Render, as the repaint pass; a window may run further passes for input (layout, mouse, keys) by
// calling OnGUI inside a GUI::EventScope. Drawing calls do something only in the repaint pass.
//
// Nothing is drawn here: each call of the repaint pass appends one GUIDrawCommand to the current
// world's list for this frame. The list is emptied at the frame's Render hook, just before OnGUI, so a
// renderer reads it in its EndFrame hook or after World::Frame returns (tests do the latter), and draws
// the commands in list order (later ones on top). Headless nobody draws them.
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class GUIEventType { Layout, Repaint, MouseDown, MouseUp, KeyDown };

struct GUIEvent {
    GUIEventType type = GUIEventType::Repaint;
};

// One recorded draw. `screenRect` is in screen pixels with the origin at the TOP-LEFT corner of the
// screen and y growing downwards (x, y = the rectangle's top-left corner): not the canvas's
// lower-left convention of Rect. `texture` is what to show, stretched over the rectangle; `material`
// tints it (multiply by material.color()) and masks its shape (material.mask()); an empty material
// draws the texture as it is. `source` names the component type that drew it, for logs and tests.
struct GUIDrawCommand {
    enum class Kind { Texture };
    Kind kind = Kind::Texture;
    Rect screenRect;
    RenderTexture texture;
    Material material;
    std::string source;
};

class GUI {
  public:
    // The event of the pass being run: Repaint unless an EventScope says otherwise.
    static const GUIEvent& currentEvent();

    // Runs OnGUI calls made in its lifetime as a pass of another event type.
    class EventScope {
      public:
        explicit EventScope(GUIEventType type);
        ~EventScope();
        EventScope(const EventScope&) = delete;
        EventScope& operator=(const EventScope&) = delete;

      private:
        GUIEventType previous_;
    };

    // Draws `image` stretched over `position` (screen pixels, top-left origin) with `material`.
    // Outside the repaint pass, or with no world, it does nothing. An empty texture is recorded too
    // (the renderer skips it): a camera output that is not set yet should still show where it goes.
    static void DrawTexture(const Rect& position, const RenderTexture& image, const Material& material = {},
                            const std::string& source = {});

    // The current world's commands of this frame (or of the last frame, read after it ended).
    static const std::vector<GUIDrawCommand>& Commands();
};

}  // namespace engine
