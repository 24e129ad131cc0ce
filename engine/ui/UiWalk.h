#pragma once
// UiWalk: the order the screen UI is drawn in, which is also the order the pointer sees it from the
// back: root canvases by sortingOrder (ties in scene order), and inside each canvas its objects depth
// first in hierarchy order, parents before children. Only objects active in the hierarchy are visited.
#include <functional>

#include "engine/core/Vector3.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class World;

class UiWalk {
  public:
    // `canvas` is the root canvas the object is drawn on.
    using Visit = std::function<void(GameObject* object, const Canvas& canvas)>;
    static void Run(const World& world, const Visit& visit);

    // Canvas rect (lower-left origin, y up, canvas units) to screen pixels (top-left origin, y down).
    static Rect ToScreen(const Rect& r, const Canvas& canvas);
    // A screen pixel (top-left origin) as a canvas point.
    static Vector2 ToCanvas(Vector2 screenPixel, const Canvas& canvas);
};

}  // namespace engine
