#pragma once
// GlTextures: the renderer's GL textures: pictures read from PNG files under the data folder (mesh and
// sprite textures) and render targets for cameras that draw into a RenderTexture. Private to
// engine/render (includes GL).
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine::gl {

class GlTextures {
  public:
    struct Target {
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };

    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // A picture by its file relative to the data folder; 0 (logged once per file) when it cannot be read.
    GLuint Picture(const std::string& file);
    // The render target of that name and size, made (or remade at a new size) on demand.
    const Target& RenderTarget(const std::string& name, int width, int height);
    // The colour texture of a render target drawn at least once, else 0.
    GLuint TargetColor(const std::string& name) const;

  private:
    std::unordered_map<std::string, GLuint> pictures_;
    std::unordered_set<std::string> failed_;
    std::unordered_map<std::string, Target> targets_;
};

}  // namespace engine::gl
