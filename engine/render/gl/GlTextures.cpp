/*
 * Keeps GL textures by name: pictures decoded from disk on first use, and offscreen targets
 * rebuilt when their size changes. Both caches own their GL objects until the destructor deletes
 * them, so a context must be current then too. Loading or rebuilding changes the GL bindings,
 * while a cache hit leaves them alone.
 */
#include "engine/render/gl/GlTextures.h"

#include <stb_image.h>

#include "engine/data/DataLibrary.h"
#include "engine/platform/Log.h"

namespace engine::gl {

namespace {
// Zero ids are skipped and the struct is reset, so an empty or already released target can be
// passed again.
void Release(GlTextures::Target& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
}
}  // namespace

GlTextures::~GlTextures() {
    for (auto& [file, id] : pictures_) glDeleteTextures(1, &id);
    for (auto& [name, t] : targets_) Release(t);
}

GLuint GlTextures::Picture(const std::string& file) {
    if (auto it = pictures_.find(file); it != pictures_.end()) return it->second;
    // A failed name is remembered, so the disk is not tried and the warning not logged again on
    // every draw.
    if (failed_.count(file)) return 0;
    const std::filesystem::path path = DataLibrary::root() / file;
    if (file.empty() || file.find("..") != std::string::npos) {
        failed_.insert(file);
        Log::Warning("render: refusing the picture file '" + file + "' (a plain path under the data folder)");
        return 0;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image expand any format to RGBA, matching the upload below; `channels`
    // still receives the file's own count.
    unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        failed_.insert(file);
        Log::Warning("render: cannot read the picture " + path.string() + ": " + stbi_failure_reason() +
                     "; drawn as its colour");
        return 0;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    stbi_image_free(pixels);
    pictures_[file] = id;
    return id;
}

const GlTextures::Target& GlTextures::RenderTarget(const std::string& name, int width, int height) {
    // A new name inserts an empty entry whose zero framebuffer fails the test below, so first use
    // and resizing share one path. Going from 256x256 to 512x256 deletes the old objects, so ids
    // fetched earlier must be looked up again.
    Target& t = targets_[name];
    if (t.framebuffer && t.width == width && t.height == height) return t;
    Release(t);
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The target has a single level, and GL's default mipmapped filter would leave the texture
    // incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Warning("render: the render texture '" + name + "' cannot be drawn into on this GL");
    // The default framebuffer is bound after a rebuild, so callers bind the returned target
    // themselves.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return t;
}

// Uses find so that asking for an unknown name gives 0 without adding an entry.
GLuint GlTextures::TargetColor(const std::string& name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? 0 : it->second.color;
}

}  // namespace engine::gl
