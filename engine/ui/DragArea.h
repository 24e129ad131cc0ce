#pragma once
// DragArea: a stretch of screen UI that turns the view when dragged, for a screen without the on-screen
// trackpad (the menu's showroom). A press that lands on its object's graphic or on a graphic under it that
// is no widget holds it (a button drawn over it keeps its own press); while that press is held, the
// pointer's motion feeds the touch-controls layer's "Mouse X" / "Mouse Y" (its Drag source), so the left
// button and a finger turn the view as the right button does. The pixels moved since the last frame are
// handed over in each Update, and read 0 in a frame without motion.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

class DragArea final : public Component {
  public:
    float axisPerPixel = 0.1f;  // "Mouse X" / "Mouse Y" per pixel of drag, as the trackpad's

    // The pointer's press, moves and release, screen pixels from the top-left (UiPointer calls these).
    void Press(Vector2 screenPixel);
    void Drag(Vector2 screenPixel);
    void Release();
    bool held() const { return held_; }

    void Update() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<DragArea>& t);

  private:
    void Feed(float x, float y);
    bool held_ = false;
    Vector2 last_;
    Vector2 moved_;  // pixels since the last Update, y down
};

}  // namespace engine
