#pragma once
// UiWalk: the order the UI is drawn in, which is also the order the pointer sees it from the back, and
// where each widget lands on the screen.
//
// Two kinds of UI roots:
//   - screen UI: a root Canvas (active and enabled, no Canvas above it). Its layout is in canvas units,
//     scaled to the screen by the canvas (see Canvas).
//   - world UI: an object with a RectTransform that has no Canvas on it or above it, hanging from a 3D
//     object (its parent has no RectTransform) — the fighters' "HealthCanvas" bars. Its layout is in
//     world units (metres), and the root's pivot is drawn at the screen projection of the root's world
//     position through the main camera, so the widgets keep their size in the world: pixels per unit
//     shrink with the distance from the camera. A root behind the camera (or not farther than its near
//     plane) is not drawn; without a main camera no world UI is drawn. World UI is drawn under every
//     canvas, farthest root first, and takes no pointer presses (a bar over a head never swallows a
//     touch meant for the trackpad or a button).
// Inside a root its objects go depth first in hierarchy order, parents before children. Root canvases
// go by sortingOrder (ties in scene order). Only objects active in the hierarchy are visited.
#include <functional>

#include "engine/core/Vector3.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class World;

// Where a root's layout lands on the screen: layout point `layoutAt` sits at screen pixel `screenAt`
// (top-left origin, y down), and one layout unit is `scale` pixels (layout y grows upwards).
struct UiPlacement {
    Vector2 layoutAt;
    Vector2 screenAt;
    float scale = 1.0f;
    const Canvas* canvas = nullptr;  // the root canvas; null for world UI
    bool inWorld() const { return canvas == nullptr; }

    // Layout rect (lower-left origin, y up) to screen pixels (x, y the top-left corner).
    Rect ToScreen(const Rect& r) const;
    // A screen pixel as a layout point.
    Vector2 ToLayout(Vector2 screenPixel) const;
};

class UiWalk {
  public:
    using Visit = std::function<void(GameObject* object, const UiPlacement& placement)>;
    // World UI first, then the canvases.
    static void Run(const World& world, const Visit& visit);
    // The screen UI only (what the pointer can touch).
    static void RunScreen(const World& world, const Visit& visit);

    static UiPlacement OnCanvas(const Canvas& canvas);
    // A world UI root seen by `camera` on a screen of Canvas::screenSize, enlarged by the root's own scale;
    // false when it is not drawn.
    static bool InWorld(const GameObject& root, const Camera& camera, UiPlacement& out);
    // Whether `object` is a world UI root (see above).
    static bool IsWorldRoot(const GameObject& object);

    // Canvas rect (lower-left origin, y up, canvas units) to screen pixels (top-left origin, y down).
    static Rect ToScreen(const Rect& r, const Canvas& canvas);
    // A screen pixel (top-left origin) as a canvas point.
    static Vector2 ToCanvas(Vector2 screenPixel, const Canvas& canvas);
};

}  // namespace engine
