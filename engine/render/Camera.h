#pragma once
// Camera: a view into the world from its object's transform, drawn by the renderer in `depth` order
// (lower first). With a target texture it draws into that instead of the screen. Cameras register with
// the world while enabled; the renderer asks for them with Camera::All().
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/RenderTexture.h"

namespace engine {

template <class T>
class TypeBuilder;

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int depth = 0;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units, when orthographic
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // A perspective camera that clears can draw a sky instead of the flat colour: the background colour
    // deepening from a pale horizon (where the distance fog ends) to the zenith.
    bool sky = false;
    RenderTexture targetTexture;

    // Enabled cameras on active objects, by depth (then by the order they were enabled).
    static std::vector<Camera*> All();
    // The enabled camera tagged "MainCamera", or null.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace engine
