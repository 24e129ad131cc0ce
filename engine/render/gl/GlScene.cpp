#include "engine/render/gl/GlScene.h"

#include <algorithm>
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
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GlTextures.h"

namespace engine::gl {

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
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
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    float lambert = max(dot(n, -uLightDirection), 0.0);
    vec3 light = uAmbient + uLightColor * lambert;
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

constexpr int kSpriteFloats = 9;  // per vertex: position 3, uv 2, colour 4

glm::vec3 V(const Vector3& v) {
    return {v.x, v.y, v.z};
}

glm::mat4 ModelMatrix(const Transform& t) {
    const Quaternion q = t.rotation();
    return glm::translate(glm::mat4(1.0f), V(t.position())) * glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)) *
           glm::scale(glm::mat4(1.0f), V(t.lossyScale()));
}

}  // namespace

GlScene::GlScene() {
    std::string error;
    program_ = GlShader::Link(kVertex, kFragment, error);
    if (!program_) Log::Error("render: the scene shader did not build: " + error);
    for (int k = 0; k < 5; ++k) {
        const PrimitiveMesh data = PrimitiveMesh::Build(static_cast<PrimitiveType>(k));
        Mesh& m = meshes_[static_cast<std::size_t>(k)];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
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
    }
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
    for (Mesh& m : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteBuffers(1, &spriteVbo_);
    glDeleteVertexArrays(1, &spriteVao_);
    if (spriteProgram_) glDeleteProgram(spriteProgram_);
    if (white_) glDeleteTextures(1, &white_);
    if (program_) glDeleteProgram(program_);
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
    if (!program_ || width <= 0 || height <= 0) return;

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

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // outward faces wind clockwise on screen in a left-handed view
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    auto loc = [&](const char* name) { return glGetUniformLocation(program_, name); };
    glUniformMatrix4fv(loc("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 light = glm::normalize(V(lighting.lightDirection));
    glUniform3fv(loc("uLightDirection"), 1, glm::value_ptr(light));
    glUniform3f(loc("uLightColor"), lighting.lightColor.r, lighting.lightColor.g, lighting.lightColor.b);
    glUniform3f(loc("uAmbient"), lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    glUniform3fv(loc("uEye"), 1, glm::value_ptr(eyePos));
    glUniform3f(loc("uFogColor"), bg.r, bg.g, bg.b);
    glUniform1f(loc("uFogStart"), farPlane * lighting.fogStart);
    glUniform1f(loc("uFogEnd"), farPlane);
    glUniform1i(loc("uTexture"), 0);
    const int pointCount = std::min(static_cast<int>(lighting.points.size()), kMaxPointLights);
    glUniform1i(loc("uPointCount"), pointCount);
    for (int i = 0; i < pointCount; ++i) {
        const ScenePointLight& p = lighting.points[static_cast<std::size_t>(i)];
        const std::string at = "[" + std::to_string(i) + "]";
        glUniform3f(loc(("uPointPosition" + at).c_str()), p.position.x, p.position.y, p.position.z);
        glUniform3f(loc(("uPointColor" + at).c_str()), p.color.r, p.color.g, p.color.b);
        glUniform1f(loc(("uPointRange" + at).c_str()), p.range);
    }
    const GLint modelLoc = loc("uModel"), normalLoc = loc("uNormalMatrix"), colorLoc = loc("uColor");
    glActiveTexture(GL_TEXTURE0);

    for (MeshRenderer* r : MeshRenderer::All()) {
        const glm::mat4 model = ModelMatrix(*r->gameObject()->transform());
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(modelLoc, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(normalLoc, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4f(colorLoc, r->color.r, r->color.g, r->color.b, r->color.a);
        GLuint tex = r->texture.empty() ? 0 : textures.Picture(r->texture);
        glBindTexture(GL_TEXTURE_2D, tex ? tex : white_);
        const Mesh& m = meshes_[static_cast<std::size_t>(r->mesh)];
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);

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
