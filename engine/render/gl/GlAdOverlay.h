#pragma once
// GlAdOverlay: draws the AdOverlay over everything else of the frame with its own Dear ImGui context:
// banner strips, then the full-screen ad with its close or skip button and countdown. Each kind has its
// own background colour (kInterstitial..., below) so a picture of the screen tells them apart.
// Private to engine/render (includes GL and ImGui).
#include <epoxy/gl.h>

#include "engine/render/gl/GlImGuiContext.h"

struct ImGuiContext;

namespace engine {
class AdOverlay;
}

namespace engine::gl {

class GlAdOverlay {
  public:
    // Background colours, 0..255.
    static constexpr unsigned char kInterstitial[3] = {36, 112, 214};
    static constexpr unsigned char kSkippableVideo[3] = {24, 24, 28};
    static constexpr unsigned char kRewardedVideo[3] = {104, 44, 168};
    static constexpr unsigned char kBanner[3] = {250, 206, 64};

    GlAdOverlay();
    ~GlAdOverlay();
    GlAdOverlay(const GlAdOverlay&) = delete;
    GlAdOverlay& operator=(const GlAdOverlay&) = delete;

    // Into the bound default framebuffer of `width` x `height` pixels; nothing when no ad is on screen.
    void Draw(const AdOverlay& overlay, int width, int height);

  private:
    GlImGuiContext imgui_;
};

}  // namespace engine::gl
