#include "engine/ui/DragArea.h"

#include "engine/core/World.h"
#include "engine/input/TouchControls.h"

namespace engine {

void DragArea::Press(Vector2 p) {
    held_ = true;
    last_ = p;
}

void DragArea::Drag(Vector2 p) {
    if (!held_) return;
    moved_ = {moved_.x + p.x - last_.x, moved_.y + p.y - last_.y};
    last_ = p;
}

void DragArea::Release() {
    held_ = false;
}

void DragArea::Feed(float x, float y) {
    World* world = World::Current();
    if (!world) return;
    TouchControls& touch = world->EnsureSystem<TouchControls>();
    touch.SetSourceAxis(TouchControls::Source::Drag, TouchControls::kMouseX, x);
    touch.SetSourceAxis(TouchControls::Source::Drag, TouchControls::kMouseY, y);
}

void DragArea::Update() {
    // Screen y grows downwards; "Mouse Y" is positive upwards.
    Feed(moved_.x * axisPerPixel, -moved_.y * axisPerPixel);
    moved_ = {};
}

void DragArea::OnDisable() {
    // The panel closed mid-drag: the view stops turning, and the next press starts afresh.
    held_ = false;
    moved_ = {};
    Feed(0.0f, 0.0f);
}

void DragArea::Reflect(TypeBuilder<DragArea>& t) {
    t.field<&DragArea::axisPerPixel>("axisPerPixel");
}

}  // namespace engine
