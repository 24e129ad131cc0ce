#pragma once
// GlScene: draws the world's static batches and mesh renderers through one camera, over a sky gradient
// for a perspective camera: a directional light with a Lambert
// term over an ambient floor, up to eight point lights fading smoothly to nothing at their range, and
// distance fog toward the horizon (the background colour under an orthographic camera). Private to
// engine/render (includes GL).
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSim.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {
class Camera;
}

namespace engine::gl {

class GlTextures;

// Point lights the scene shader takes (its kMaxPoints).
inline constexpr int kMaxPointLights = 8;

struct ScenePointLight {
    Vector3 position;
    Color color;          // colour x intensity
    float range = 10.0f;  // metres
};

struct SceneLighting {
    Vector3 lightDirection{-0.3f, -1.0f, 0.45f};  // the way the light travels, world space
    Color lightColor{1.0f, 0.96f, 0.88f, 1.0f};
    Color ambient{0.38f, 0.40f, 0.45f, 1.0f};
    // Fog from this fraction of the camera's far plane to the far plane itself.
    float fogStart = 0.45f;
    std::vector<ScenePointLight> points;  // the first kMaxPointLights are drawn
};

class GlScene {
  public:
    GlScene();
    ~GlScene();
    GlScene(const GlScene&) = delete;
    GlScene& operator=(const GlScene&) = delete;

    // Draws every enabled mesh renderer as `camera` sees it into the bound framebuffer of that size, then
    // `particles` as soft round sprites facing the camera (blended, not hiding one another).
    // `clearColor`: clear colour and depth first; else depth only (a camera drawn over another).
    void Draw(const Camera& camera, int width, int height, bool clearColor, const SceneLighting& lighting,
              GlTextures& textures, const std::vector<Particle>& particles);
    int drawCalls() const { return drawCalls_; }

  private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        float radius = 0.0f;  // m: the furthest vertex from the shape's middle, at scale 1
    };
    std::array<Mesh, 5> meshes_{};
    struct GpuBatch;
    std::map<std::uint64_t, GpuBatch> batches_;  // by StaticBatch::id(), freed when a batch is gone
    GLuint skyProgram_ = 0, skyVao_ = 0;
    std::array<GLuint, 5> programs_{};  // by kind: any pattern, none, blob, emissive, plain
    GLuint spriteProgram_ = 0;
    GLuint spriteVao_ = 0, spriteVbo_ = 0;
    std::vector<float> spriteVertices_;  // rebuilt per camera: position, uv, colour
    GLuint white_ = 0;                   // 1x1 texture for untextured meshes
    int drawCalls_ = 0;
};

}  // namespace engine::gl
