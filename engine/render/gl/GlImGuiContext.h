#pragma once
// GlImGuiContext: an ImGui context of its own with the OpenGL 3 backend and the UI font, for one drawing
// pass (the widgets, the ad overlay). Private to engine/render.
struct ImGuiContext;

namespace engine::gl {

class GlImGuiContext {
  public:
    GlImGuiContext();
    ~GlImGuiContext();
    GlImGuiContext(const GlImGuiContext&) = delete;
    GlImGuiContext& operator=(const GlImGuiContext&) = delete;

    ImGuiContext* get() const { return context_; }

  private:
    ImGuiContext* context_ = nullptr;
};

}  // namespace engine::gl
