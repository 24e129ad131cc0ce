/*
 * Draws the current world into a window once per frame and shows the result one step later.
 * EndFrame calls Draw, which gathers the particles, picks lighting for each camera, draws the
 * cameras to their textures or the screen, then lays the UI and the ads on top. Draw sets
 * unshown_, and Present, called first in the next BeginFrame, shows the picture and clears the
 * flag. The GL objects live in Gl, and the window's context must be current whenever they are
 * made, used or released.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/AdOverlay.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/OnScreenControls.h"
#include "engine/render/ParticleSim.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlAdOverlay.h"
#include "engine/render/gl/GlScene.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/GlUi.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPointer.h"

namespace engine {

// CameraLighting passes on each point light that Light::Select chose without trimming the list, so
// the limit there and the one on the GL side have to stay equal.
static_assert(Light::kMaxPointLights == static_cast<std::size_t>(gl::kMaxPointLights));

namespace {
// The lighting one camera draws with: the first enabled directional light as the sun (else the
// renderer's own), and the point lights nearest the camera.
gl::SceneLighting CameraLighting(const Renderer& renderer, const std::vector<Light*>& lights,
                                 const Camera& camera) {
    // Ambient and fog come from the renderer whatever lights exist; direction and colour are only
    // defaults that a chosen sun replaces below.
    gl::SceneLighting out{
        renderer.lightDirection, renderer.lightColor, renderer.ambient, renderer.fogStart, {}};
    if (lights.empty()) return out;
    const Light::Selection chosen = Light::Select(lights, camera.gameObject()->transform()->position());
    if (chosen.sun) {
        out.lightDirection = chosen.sun->gameObject()->transform()->forward();
        const Color c = chosen.sun->color;
        const float k = chosen.sun->intensity;
        // Intensity is folded into the colour here, so a channel may pass 1: red 0.8 at intensity
        // 2 becomes 1.6. Alpha stays 1 and is not scaled.
        out.lightColor = {c.r * k, c.g * k, c.b * k, 1.0f};
    }
    for (Light* p : chosen.points) {
        const Color c = p->color;
        const float k = p->intensity;
        out.points.push_back(
            {p->gameObject()->transform()->position(), {c.r * k, c.g * k, c.b * k, 1.0f}, p->range});
    }
    return out;
}
}  // namespace

// Defined here so that the header needs no GL includes.
struct Renderer::Gl {
    gl::GlTextures textures;
    gl::GlScene scene;
    gl::GlUi ui;
    gl::GlAdOverlay ads;              // over the UI
    std::vector<Particle> particles;  // this frame's, in world space
};

Renderer::Renderer(Window& window) : window_(window) {
    // The context has to be current before Gl is made, since its members work with GL.
    window_.MakeCurrent();
    gl_ = std::make_unique<Gl>();
    Canvas::screenSize = {static_cast<float>(window_.width()), static_cast<float>(window_.height())};
}

Renderer::~Renderer() {
    window_.MakeCurrent();
    // Released by hand while this window's context is known to be current; another window may have
    // been current before.
    gl_.reset();
}

void Renderer::BeginFrame() {
    Present();
    const Vector2 size{static_cast<float>(window_.width()), static_cast<float>(window_.height())};
    if (size.x != Canvas::screenSize.x || size.y != Canvas::screenSize.y) Canvas::screenSize = size;
}

void Renderer::EndFrame() {
    Draw();
}

void Renderer::GatherParticles() {
    gl_->particles.clear();
    World* world = World::Current();
    if (!world) return;
    std::vector<std::pair<Ref<ParticleSystem>, float>> stillStopped;
    world->ForEachObject(
        [&](GameObject* go) {
            for (ParticleSystem* effect : go->GetComponents<ParticleSystem>()) {
                // An effect whose clock is still at zero has nothing to show yet.
                if (!effect->isActiveAndEnabled() || effect->time() <= 0.0f) continue;
                const Vector3 origin = go->transform()->position();
                if (effect->isPlaying()) {
                    // Emission of an effect that does not loop ends at its duration while its
                    // clock runs on: with duration 2 and time 2.5, Emit gets 2.5 as the time now
                    // and 2 as the end of emission.
                    const float end =
                        effect->loop ? effect->time() : std::min(effect->time(), effect->duration);
                    ParticleSim::Emit(*effect, effect->time(), end, origin, gl_->particles);
                    continue;
                }
                float since = 0.0f;
                for (const auto& [ref, seconds] : stopped_)
                    if (ref.get() == effect) since = seconds;
                since += Time::deltaTime;
                if (since > effect->startLifetime) continue;  // faded out
                stillStopped.emplace_back(effect, since);
                ParticleSim::Emit(*effect, effect->time() + since, effect->time(), origin, gl_->particles);
            }
        },
        false);
    stopped_ = std::move(stillStopped);
}

void Renderer::Draw() {
    window_.MakeCurrent();
    GatherParticles();
    const int width = window_.width(), height = window_.height();
    const std::vector<Light*> lights = Light::All();
    meshesDrawn_ = 0;
    bool screenCleared = false;
    for (Camera* camera : Camera::All()) {
        // Worked out per camera because the nearest point lights depend on where the camera
        // stands.
        const gl::SceneLighting lighting = CameraLighting(*this, lights, *camera);
        if (camera->targetTexture) {
            const auto& target = gl_->textures.RenderTarget(
                camera->targetTexture.name(), camera->targetTexture.width(), camera->targetTexture.height());
            glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
            gl_->scene.Draw(*camera, target.width, target.height, true, lighting, gl_->textures,
                            gl_->particles);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // Only the first camera on the screen clears it. Cameras with a texture leave
            // screenCleared alone, so drawing a minimap first does not cost the main camera its
            // clear.
            gl_->scene.Draw(*camera, width, height, !screenCleared, lighting, gl_->textures, gl_->particles);
            screenCleared = true;
        }
        meshesDrawn_ += gl_->scene.drawCalls();
    }
    // The last camera may have left its texture bound, and the UI belongs on the screen.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!screenCleared) {  // no camera shows the screen: black under the UI
        // The viewport may still have the size of a camera's texture, so it is set to the
        // window's.
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    World* world = World::Current();
    if (world) {
        UiPointer* pointer = world->GetSystem<UiPointer>();
        gl_->ui.Draw(*world, width, height, gl_->textures, pointer ? pointer->pressed() : nullptr,
                     world->GetSystem<OnScreenControls>());
        widgetsDrawn_ = gl_->ui.widgetsDrawn();
        // The ads the networks have on screen, over everything (a window's own: made on its first frame).
        AdOverlay& ads = world->EnsureSystem<AdOverlay>();
        // Unscaled time keeps the ads running when game time is slowed or paused.
        ads.Update(Time::unscaledTime);
        gl_->ads.Draw(ads, width, height);
    }
    unshown_ = true;
    ++framesDrawn_;
}

void Renderer::Present() {
    // Swapping again without a new Draw could show stale contents, so a second call does nothing.
    if (!unshown_) return;
    window_.Present();
    unshown_ = false;
}

}  // namespace engine
