#include "engine/render/gl/GlScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GlTextures.h"

namespace engine::gl {

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;    // a merged batch's own colours; white for a single shape
layout(location = 4) in float aPattern; // SurfacePattern: 0 none, 1 windows, 2 blob
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vSun;  // ambient and sun at the vertex, for the plain build
flat out int vPattern;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vSun = uAmbient + uLightColor * max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vUv = aUv;
    vColor = aColor;
    vPattern = int(aPattern + 0.5);
    gl_Position = uViewProjection * world;
}
)";

// The fragment shader's body, built five ways (PATTERN): with the pattern chosen per vertex (-1), with
// none (0), plain (1), for blob shadows alone (2) and for emissive shapes, unlit and unfogged (3).
// Plain is for faces with neither picture nor pattern, most of the city: no texture read, and the sun
// taken at the vertices (exact on the flat faces of boxes, smooth enough on coarse round ones). A
// software renderer shades every pixel of the streets and walls, so what each pixel does counts, and it
// pays for both sides of a branch on the pattern, so faces without one are drawn by a shader that has none.
constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vSun;
flat in int vPattern;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
const int kMaxPoints = 8;
uniform int uPointCount;
uniform vec3 uPointPosition[kMaxPoints];
uniform vec3 uPointColor[kMaxPoints];
uniform float uPointRange[kMaxPoints];
out vec4 fragColor;
// A cheap hash of a cell (no sine: that is slow on a software renderer).
float Hash(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}
// Rows of windows on a wall face, by world position: floors 3.2 m high from the first floor up (the
// street floor has doors and shop fronts of its own), bays 2.6 m wide, one window in about sixteen lit.
vec3 Windows(vec3 wall, vec3 world, vec3 n) {
    if (abs(n.y) > 0.5) return wall;
    bool alongZ = abs(n.x) > abs(n.z);
    float along = alongZ ? world.z : world.x;
    float across = alongZ ? world.x : world.z;
    vec2 cell = vec2(along / 2.6, world.y / 3.2);
    if (cell.y < 1.0) return wall;
    vec2 f = fract(cell);
    if (f.x < 0.2 || f.x > 0.8 || f.y < 0.3 || f.y > 0.82) {
        // the sill under each window, a shade lighter than the wall
        if (f.x >= 0.16 && f.x <= 0.84 && f.y >= 0.25 && f.y < 0.3) return mix(wall, vec3(0.92), 0.45);
        return wall;
    }
    float h = Hash(vec3(floor(cell), floor(across * 0.25)));
    if (h > 0.94) return vec3(1.0, 0.86, 0.52);
    // glass, darker at the top where it mirrors less sky
    return mix(vec3(0.36, 0.46, 0.56), vec3(0.14, 0.19, 0.27), smoothstep(0.3, 0.82, f.y)) * (0.85 + 0.3 * h);
}
void main() {
#if PATTERN == 1
    vec4 base = uColor * vColor;
#else
    vec4 base = uColor * vColor * texture(uTexture, vUv);
#endif
#if PATTERN == 3
    fragColor = base;
    return;
#endif
#if PATTERN == 1
    vec3 light = vSun;
    vec3 n = normalize(vNormal);
#else
    vec3 n = normalize(vNormal);
#if PATTERN == -1
    if (vPattern == 1) base.rgb = Windows(base.rgb, vWorld, n);
#endif
#if PATTERN == -1 || PATTERN == 2
#if PATTERN == -1
    if (vPattern == 2)
#endif
    {
        // a soft disc: solid in the middle, nothing at the face's edge
        float r = length(vUv * 2.0 - 1.0);
        fragColor = vec4(base.rgb, base.a * (1.0 - smoothstep(0.25, 1.0, r)));
        return;
    }
#endif
    float lambert = max(dot(n, -uLightDirection), 0.0);
    vec3 light = uAmbient + uLightColor * lambert;
#endif
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPosition[i] - vWorld;
        float d = length(toLight);
        // (1 - (d/range)^2)^2: full at the light, smoothly to zero at its range.
        float t = clamp(1.0 - (d * d) / max(uPointRange[i] * uPointRange[i], 1e-4), 0.0, 1.0);
        float facing = max(dot(n, toLight / max(d, 1e-4)), 0.0);
        light += uPointColor[i] * (t * t * facing);
    }
    vec3 lit = base.rgb * light;
    float fog = clamp((distance(vWorld, uEye) - uFogStart) / max(uFogEnd - uFogStart, 1e-3), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), base.a);
}
)";

constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.5, 1.0, r)));
}
)";

// The sky behind a perspective camera: the background colour deepening from a pale horizon to the
// zenith, along each pixel's view ray. Drawn as one triangle over the screen before the scene.
// The far plane's point under each corner, in homogeneous world coordinates: interpolated without
// perspective across the screen and divided per pixel, it is exact.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
noperspective out vec4 vFar;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
noperspective in vec4 vFar;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - uEye);
    fragColor = vec4(mix(uHorizon, uZenith, sqrt(clamp(dir.y, 0.0, 1.0))), 1.0);
}
)";

// The fragment shader's builds, by the PATTERN each is built with.
constexpr std::size_t kAnyPattern = 0, kNoPattern = 1, kBlobPattern = 2, kEmissive = 3, kPlain = 4,
                      kPrograms = 5;
constexpr int kProgramPattern[kPrograms] = {-1, 0, 2, 3, 1};

constexpr int kSpriteFloats = 9;  // per vertex: position 3, uv 2, colour 4

glm::vec3 V(const Vector3& v) {
    return {v.x, v.y, v.z};
}

glm::mat4 ModelMatrix(const Transform& t) {
    const Quaternion q = t.rotation();
    return glm::translate(glm::mat4(1.0f), V(t.position())) * glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)) *
           glm::scale(glm::mat4(1.0f), V(t.lossyScale()));
}

// The view's six planes from the rows of the view-projection matrix, each scaled to a unit normal so a
// distance to it is in metres; inside is where p.xyz . x + p.w >= 0.
std::array<glm::vec4, 6> ViewPlanes(const glm::mat4& viewProjection) {
    const glm::mat4 m = glm::transpose(viewProjection);  // rows as columns
    std::array<glm::vec4, 6> planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                       m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& p : planes) p /= std::max(glm::length(glm::vec3(p)), 1e-6f);
    return planes;
}

// False when the box from `lo` to `hi` lies wholly outside one of the planes.
bool MaybeVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& lo, const glm::vec3& hi) {
    for (const glm::vec4& p : planes) {
        // the box corner furthest along the plane's normal
        const glm::vec3 far{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f) return false;
    }
    return true;
}

// False when the ball round `centre`, `radius` across each way, lies wholly outside one of the planes.
bool MaybeVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& centre, float radius) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

// The sky's colours from a camera's background colour; the fog fades to the horizon's.
glm::vec3 Horizon(const Color& bg) {
    return glm::mix(glm::vec3(bg.r, bg.g, bg.b), glm::vec3(0.93f, 0.93f, 0.9f), 0.55f);
}
glm::vec3 Zenith(const Color& bg) {
    return glm::vec3(bg.r, bg.g, bg.b) * 0.85f;
}

// A vertex array with its vertex and index buffers, filled; the caller binds the attributes. Leaves the
// vertex array bound.
void UploadIndexed(const void* vertices, std::size_t vertexBytes, const std::vector<std::uint32_t>& indices,
                   GLuint& vao, GLuint& vbo, GLuint& ibo) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}
}  // namespace

struct GlScene::GpuBatch {
    struct Part {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        std::string texture;
        bool patterned = false;
        float drawDistance = 0.0f;  // m; 0: no limit
        bool wide = false;
        glm::vec3 min{0.0f}, max{0.0f};
    };
    int revision = -1;
    bool seen = false;
    std::vector<Part> parts;
    void Free() {
        for (Part& p : parts) {
            glDeleteBuffers(1, &p.vbo);
            glDeleteBuffers(1, &p.ibo);
            glDeleteVertexArrays(1, &p.vao);
        }
        parts.clear();
    }
    void Upload(const StaticBatch& batch) {
        Free();
        for (const BatchMesh& mesh : batch.meshes()) {
            Part p;
            p.texture = mesh.texture;
            p.patterned = mesh.patterned;
            p.drawDistance = mesh.drawDistance;
            p.wide = mesh.wide;
            p.min = V(mesh.min);
            p.max = V(mesh.max);
            p.count = static_cast<GLsizei>(mesh.indices.size());
            UploadIndexed(mesh.vertices.data(), mesh.vertices.size() * sizeof(BatchVertex), mesh.indices,
                          p.vao, p.vbo, p.ibo);
            const GLsizei stride = sizeof(BatchVertex);
            auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, u)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, color)));
            glEnableVertexAttribArray(4);
            glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, pattern)));
            parts.push_back(p);
        }
        glBindVertexArray(0);
        revision = batch.revision();
    }
};

GlScene::GlScene() {
    std::string error;
    for (std::size_t k = 0; k < programs_.size(); ++k) {
        const std::string source =
            "#version 330 core\n#define PATTERN " + std::to_string(kProgramPattern[k]) + "\n" + kFragment;
        programs_[k] = GlShader::Link(kVertex, source.c_str(), error);
        if (!programs_[k]) Log::Error("render: the scene shader did not build: " + error);
    }
    for (int k = 0; k < 5; ++k) {
        const PrimitiveMesh data = PrimitiveMesh::Build(static_cast<PrimitiveType>(k));
        Mesh& m = meshes_[static_cast<std::size_t>(k)];
        UploadIndexed(data.vertices.data(), data.vertices.size() * sizeof(MeshVertex), data.indices, m.vao,
                      m.vbo, m.ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
        m.count = static_cast<GLsizei>(data.indices.size());
        for (const MeshVertex& v : data.vertices) m.radius = std::max(m.radius, glm::length(V(v.position)));
    }
    skyProgram_ = GlShader::Link(kSkyVertex, kSkyFragment, error);
    if (!skyProgram_) Log::Error("render: the sky shader did not build: " + error);
    glGenVertexArrays(1, &skyVao_);
    spriteProgram_ = GlShader::Link(kSpriteVertex, kSpriteFragment, error);
    if (!spriteProgram_) Log::Error("render: the particle shader did not build: " + error);
    glGenVertexArrays(1, &spriteVao_);
    glBindVertexArray(spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    const GLsizei stride = kSpriteFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlScene::~GlScene() {
    for (auto& [id, batch] : batches_) batch.Free();
    glDeleteVertexArrays(1, &skyVao_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
    for (Mesh& m : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteBuffers(1, &spriteVbo_);
    glDeleteVertexArrays(1, &spriteVao_);
    if (spriteProgram_) glDeleteProgram(spriteProgram_);
    if (white_) glDeleteTextures(1, &white_);
    for (GLuint p : programs_)
        if (p) glDeleteProgram(p);
}

void GlScene::Draw(const Camera& camera, int width, int height, bool clearColor,
                   const SceneLighting& lighting, GlTextures& textures,
                   const std::vector<Particle>& particles) {
    drawCalls_ = 0;
    glViewport(0, 0, width, height);
    const Color bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | (clearColor ? GL_COLOR_BUFFER_BIT : 0));
    if (std::find(programs_.begin(), programs_.end(), 0u) != programs_.end() || width <= 0 || height <= 0)
        return;

    // The world is left-handed (Y up, forward +Z, right +X): left-handed view and projection keep it so.
    const Transform& eye = *camera.gameObject()->transform();
    const glm::vec3 eyePos = V(eye.position());
    const glm::mat4 view = glm::lookAtLH(eyePos, eyePos + V(eye.forward()), V(eye.up()));
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float nearPlane = std::max(camera.nearClipPlane, 0.01f);
    const float farPlane = std::max(camera.farClipPlane, nearPlane + 0.01f);
    const glm::mat4 projection =
        camera.orthographic
            ? glm::orthoLH_NO(-camera.orthographicSize * aspect, camera.orthographicSize * aspect,
                              -camera.orthographicSize, camera.orthographicSize, nearPlane, farPlane)
            : glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, nearPlane, farPlane);
    const glm::mat4 viewProjection = projection * view;
    const std::array<glm::vec4, 6> planes = ViewPlanes(viewProjection);
    // A perspective camera that clears may show the sky; the fog then fades to the horizon's colour.
    const bool sky = camera.sky && clearColor && !camera.orthographic && skyProgram_;
    const glm::vec3 fogColor = sky ? Horizon(bg) : glm::vec3(bg.r, bg.g, bg.b);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // outward faces wind clockwise on screen in a left-handed view
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The same uniforms in each of the shader's builds; `use` switches to one only when it changes.
    struct Locations {
        GLint model, normal, color;
    };
    std::array<Locations, kPrograms> locations{};
    const glm::vec3 light = glm::normalize(V(lighting.lightDirection));
    const int pointCount = std::min(static_cast<int>(lighting.points.size()), kMaxPointLights);
    for (std::size_t k = 0; k < kPrograms; ++k) {
        const GLuint program = programs_[k];
        glUseProgram(program);
        auto loc = [&](const char* name) { return glGetUniformLocation(program, name); };
        glUniformMatrix4fv(loc("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(loc("uLightDirection"), 1, glm::value_ptr(light));
        glUniform3f(loc("uLightColor"), lighting.lightColor.r, lighting.lightColor.g, lighting.lightColor.b);
        glUniform3f(loc("uAmbient"), lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
        glUniform3fv(loc("uEye"), 1, glm::value_ptr(eyePos));
        glUniform3fv(loc("uFogColor"), 1, glm::value_ptr(fogColor));
        glUniform1f(loc("uFogStart"), farPlane * lighting.fogStart);
        glUniform1f(loc("uFogEnd"), farPlane);
        glUniform1i(loc("uTexture"), 0);
        glUniform1i(loc("uPointCount"), pointCount);
        for (int i = 0; i < pointCount; ++i) {
            const ScenePointLight& p = lighting.points[static_cast<std::size_t>(i)];
            const std::string at = "[" + std::to_string(i) + "]";
            glUniform3f(loc(("uPointPosition" + at).c_str()), p.position.x, p.position.y, p.position.z);
            glUniform3f(loc(("uPointColor" + at).c_str()), p.color.r, p.color.g, p.color.b);
            glUniform1f(loc(("uPointRange" + at).c_str()), p.range);
        }
        locations[k] = {loc("uModel"), loc("uNormalMatrix"), loc("uColor")};
    }
    std::size_t current = kPrograms;
    auto use = [&](std::size_t k) {
        if (k == current) return;
        current = k;
        glUseProgram(programs_[k]);
    };
    glActiveTexture(GL_TEXTURE0);

    // Merged static shapes first: world-space vertices with their own colours.
    {
        const glm::mat4 identity(1.0f);
        const glm::mat3 identityNormal(1.0f);
        for (std::size_t k = 0; k < kPrograms; ++k) {
            use(k);
            glUniformMatrix4fv(locations[k].model, 1, GL_FALSE, glm::value_ptr(identity));
            glUniformMatrix3fv(locations[k].normal, 1, GL_FALSE, glm::value_ptr(identityNormal));
            glUniform4f(locations[k].color, 1, 1, 1, 1);
        }
        for (auto& [id, batch] : batches_) batch.seen = false;
        // An orthographic camera (the minimap) looks from far above at a view its frustum bounds
        // already: no draw distance.
        const bool limited = !camera.orthographic;
        // Opaque, so unblended; nearest first, so the depth test spares the pixels hidden behind.
        std::vector<std::pair<float, const GpuBatch::Part*>> visible;
        for (StaticBatch* b : StaticBatch::All()) {
            b->Prepare();
            GpuBatch& gpu = batches_[b->id()];
            gpu.seen = true;
            if (gpu.revision != b->revision()) gpu.Upload(*b);
            for (const GpuBatch::Part& part : gpu.parts) {
                if (!MaybeVisible(planes, part.min, part.max)) continue;
                const glm::vec3 nearest = glm::clamp(eyePos, part.min, part.max);
                const float distance = glm::distance(nearest, eyePos);
                if (limited && part.drawDistance > 0.0f && distance > part.drawDistance) continue;
                // The wide shapes (the ground, the streets, the city's walls) lie under or behind everything
                // else: drawn last, the highest first, each pixel of them is shaded once, and not at all
                // where a building or a prop stands in front.
                visible.emplace_back(part.wide ? 1e6f - part.max.y : distance, &part);
            }
        }
        std::stable_sort(visible.begin(), visible.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        glDisable(GL_BLEND);
        for (const auto& [distance, part] : visible) {
            use(part->patterned ? kAnyPattern : part->texture.empty() ? kPlain : kNoPattern);
            GLuint tex = part->texture.empty() ? 0 : textures.Picture(part->texture);
            glBindTexture(GL_TEXTURE_2D, tex ? tex : white_);
            glBindVertexArray(part->vao);
            glDrawElements(GL_TRIANGLES, part->count, GL_UNSIGNED_INT, nullptr);
            ++drawCalls_;
        }
        glEnable(GL_BLEND);
        for (auto it = batches_.begin(); it != batches_.end();) {
            if (it->second.seen) {
                ++it;
                continue;
            }
            it->second.Free();
            it = batches_.erase(it);
        }
    }
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);  // single shapes: the colour is uColor alone

    std::vector<const MeshRenderer*> glowing;  // drawn after the sky
    auto drawSingle = [&](const MeshRenderer& r, std::size_t k) {
        use(k);
        const Transform& t = *r.gameObject()->transform();
        const Mesh& m = meshes_[static_cast<std::size_t>(r.mesh)];
        const glm::mat4 model = ModelMatrix(t);
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(locations[k].model, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(locations[k].normal, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4f(locations[k].color, r.color.r, r.color.g, r.color.b, r.color.a);
        GLuint tex = r.texture.empty() ? 0 : textures.Picture(r.texture);
        glBindTexture(GL_TEXTURE_2D, tex ? tex : white_);
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    };
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (r->batched()) continue;
        // A shape out of view costs its vertices all the same on a software renderer: skip it.
        const Transform& t = *r->gameObject()->transform();
        const Mesh& m = meshes_[static_cast<std::size_t>(r->mesh)];
        const Vector3 s = t.lossyScale();
        const float reach = m.radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        if (!MaybeVisible(planes, V(t.position()), reach)) continue;
        if (r->emissive) {
            glowing.push_back(r);
            continue;
        }
        glVertexAttrib1f(4, static_cast<float>(r->pattern));
        drawSingle(*r, r->pattern == SurfacePattern::None   ? (r->texture.empty() ? kPlain : kNoPattern)
                       : r->pattern == SurfacePattern::Blob ? kBlobPattern
                                                            : kAnyPattern);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    if (sky) {
        // Last of the solid things, at the far plane: only the pixels nothing covers pay for the sky.
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glUseProgram(skyProgram_);
        const glm::mat4 inverse = glm::inverse(viewProjection);
        glUniformMatrix4fv(glGetUniformLocation(skyProgram_, "uInverseViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(inverse));
        glUniform3fv(glGetUniformLocation(skyProgram_, "uEye"), 1, glm::value_ptr(eyePos));
        const glm::vec3 horizon = Horizon(bg), zenith = Zenith(bg);
        glUniform3fv(glGetUniformLocation(skyProgram_, "uHorizon"), 1, glm::value_ptr(horizon));
        glUniform3fv(glGetUniformLocation(skyProgram_, "uZenith"), 1, glm::value_ptr(zenith));
        glBindVertexArray(skyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        glEnable(GL_BLEND);
    }
    if (!glowing.empty()) {
        // Over the sky too, hidden by what stands in front, but not by one another: a beam's core shows
        // through the glow round it.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        for (const MeshRenderer* r : glowing) drawSingle(*r, kEmissive);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
    }

    if (spriteProgram_ && !particles.empty()) {
        // Sprites in the camera's plane: corners along its right and up axes.
        const glm::vec3 right = V(eye.right()), up = V(eye.up());
        spriteVertices_.clear();
        spriteVertices_.reserve(particles.size() * 6 * kSpriteFloats);
        const float corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
        for (const Particle& p : particles) {
            const glm::vec3 centre = V(p.position);
            for (const auto& c : corners) {
                const glm::vec3 at = centre + (right * (c[0] - 0.5f) + up * (c[1] - 0.5f)) * p.size;
                spriteVertices_.insert(spriteVertices_.end(), {at.x, at.y, at.z, c[0], c[1], p.color.r,
                                                               p.color.g, p.color.b, p.color.a});
            }
        }
        glUseProgram(spriteProgram_);
        glUniformMatrix4fv(glGetUniformLocation(spriteProgram_, "uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glDepthMask(GL_FALSE);  // behind solid things, but never hiding one another
        glBindVertexArray(spriteVao_);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVertices_.size() * sizeof(float)),
                     spriteVertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particles.size() * 6));
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_DEPTH_TEST);
}

}  // namespace engine::gl
