/*
 * Turns pointer presses, moves and releases into button clicks, slider and scroll bar values, and
 * DragArea drags. PointerDown raycasts for the top graphic, makes the pointer the holder and
 * records at most one thing to act on: a button, a slider, a scroll bar or a drag area. Moves and
 * the release from that holder then act on what was recorded, without raycasting for a new target.
 * Drag maps screen pixels through the canvas placement saved at the press, so it relies on
 * PointerDown having run first.
 */
#include "engine/ui/UiPointer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {
// Climbs from the object and lets the nearest deciding group settle it. A group that blocks and
// ignores its parents ends the climb, so its graphics catch the pointer even under a parent with
// blocksRaycasts off. Disabled groups have no say.
bool BlocksRaycasts(const GameObject* object) {
    for (const GameObject* go = object; go; go = go->ParentObject()) {
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled) continue;
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

// The rect a handle (or fill) moves along: its parent's, else the widget's own.
Rect TrackOf(const Selectable& widget, const RectTransform* moving) {
    if (moving)
        if (const RectTransform* parent = moving->parentRectTransform()) return parent->rect();
    const RectTransform* own = widget.GetComponent<RectTransform>();
    return own ? own->rect() : Rect();
}

// The nearest Selectable at or above `object` that is enabled.
Selectable* WidgetAt(GameObject* object) {
    for (GameObject* go = object; go; go = go->ParentObject())
        for (Selectable* s : go->GetComponents<Selectable>())
            if (s->enabled) return s;
    return nullptr;
}
}  // namespace

// A track at x 100 and 200 wide with the point at x 150 gives 0.25 left to right and 0.75 right to
// left. Points beyond the ends clamp to 0 or 1, and a track without length gives 0 in either
// direction. `direction` must be a SliderDirection value; the scroll bar's direction goes through
// the same cast.
float UiPointer::FractionAlong(const Rect& track, Vector2 p, int direction) {
    const auto d = static_cast<SliderDirection>(direction);
    const bool horizontal = d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft;
    const float length = horizontal ? track.width : track.height;
    if (length <= 0.0f) return 0.0f;
    float f = horizontal ? (p.x - track.x) / length : (p.y - track.y) / length;
    f = std::clamp(f, 0.0f, 1.0f);
    const bool reversed = d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
    return reversed ? 1.0f - f : f;
}

// The start can only travel over 1 - size of the track: with size 0.2, a start at 0.4 is value
// 0.5. A handle that fills the track has nowhere to go, so it gives 0 and avoids dividing by zero.
float UiPointer::ScrollValueFor(float start, float size) {
    if (size >= 1.0f) return 0.0f;
    return std::clamp(start / (1.0f - size), 0.0f, 1.0f);
}

Graphic* UiPointer::Raycast(Vector2 screenPixel) {
    World* world = World::Current();
    if (!world) return nullptr;
    Graphic* top = nullptr;
    UiWalk::RunScreen(*world, [&](GameObject* object, const UiPlacement& placement) {
        RectTransform* rt = object->GetComponent<RectTransform>();
        if (!rt || !rt->isActiveAndEnabled()) return;
        if (!rt->rect().Contains(placement.ToLayout(screenPixel))) return;
        // Each hit overwrites the one before, so the last graphic visited wins; this relies on the
        // walk's order being the drawing order.
        for (Graphic* g : object->GetComponents<Graphic>())
            if (g->raycastTarget && g->isActiveAndEnabled() && BlocksRaycasts(object)) top = g;
    });
    return top;
}

Button* UiPointer::ButtonAt(Vector2 screenPixel) {
    Graphic* g = Raycast(screenPixel);
    return g ? g->gameObject()->GetComponentInParent<Button>() : nullptr;
}

Button* UiPointer::pressed() const {
    return pressed_.get();
}

Selectable* UiPointer::dragged() const {
    if (Slider* s = slider_.get()) return s;
    return scrollbar_.get();
}

void UiPointer::PointerDown(Vector2 screenPixel, PointerId id) {
    // A second press from the holder itself passes, and the lines below drop whatever it held.
    if (holder_ && *holder_ != id) return;  // another pointer holds the UI
    pressed_ = nullptr;
    slider_ = nullptr;
    scrollbar_ = nullptr;
    ReleaseDrag();
    holder_.reset();
    Graphic* g = Raycast(screenPixel);
    overUi_ = g != nullptr;
    if (!g) return;
    // Taken even if nothing below can be operated, so a press swallowed by a panel still shuts out
    // other pointers until it lets go.
    holder_ = id;
    // A disabled widget is passed over in favour of one above it, but an enabled widget that is
    // not interactable ends the search and swallows the press.
    Selectable* widget = WidgetAt(g->gameObject());
    if (!widget) {
        DragArea* area = g->gameObject()->GetComponentInParent<DragArea>();
        if (area && area->isActiveAndEnabled()) {
            dragArea_ = area;
            area->Press(screenPixel);
        }
        return;
    }
    if (!widget || !widget->IsInteractable()) return;
    if (auto* b = dynamic_cast<Button*>(widget)) {
        pressed_ = b;
        return;
    }
    const Canvas* canvas = widget->gameObject()->GetComponentInParent<Canvas>();
    if (!canvas) return;
    // Kept for the whole drag, so later moves are measured in the same layout units as the grab
    // offset.
    placement_ = UiWalk::OnCanvas(*canvas);
    const Vector2 at = placement_.ToLayout(screenPixel);
    grabOffset_ = 0.0f;
    auto onHandle = [&](const RectTransform* handle) {
        return handle && handle->isActiveAndEnabled() && handle->rect().Contains(at);
    };
    if (auto* s = dynamic_cast<Slider*>(widget)) {
        slider_ = s;
        const RectTransform* handle = s->handleRect.get();
        const Rect track = TrackOf(*s, handle ? handle : s->fillRect.get());
        // Caught at fraction 0.53 while the value is 0.5, the offset is 0.03; Drag subtracts it,
        // so the handle does not jump. Off the handle it stays 0 and the value goes to the point.
        if (onHandle(handle))
            grabOffset_ = FractionAlong(track, at, static_cast<int>(s->direction)) - s->normalizedValue();
    } else if (auto* bar = dynamic_cast<Scrollbar*>(widget)) {
        scrollbar_ = bar;
        const RectTransform* handle = bar->handleRect.get();
        const Rect track = TrackOf(*bar, handle);
        const float size = std::clamp(bar->GetSize(), 0.0f, 1.0f);
        // With size 0.2 and value 0.5 the handle starts at 0.4, so catching it at 0.45 stores an
        // offset of 0.05.
        const float f = FractionAlong(track, at, static_cast<int>(bar->direction));
        // A press off the handle centres it on the pointer.
        grabOffset_ = onHandle(handle) ? f - bar->GetValue() * (1.0f - size) : size * 0.5f;
    }
    // Applies the press itself, so a click on the track works without any move.
    Drag(screenPixel);
}

void UiPointer::Drag(Vector2 screenPixel) {
    const Vector2 at = placement_.ToLayout(screenPixel);
    if (Slider* s = slider_.get()) {
        // A widget that stops being interactable is dropped in mid-drag, but the pointer keeps
        // holding the UI until its release.
        if (!s->IsInteractable()) {
            slider_ = nullptr;
            return;
        }
        const RectTransform* handle = s->handleRect.get();
        const Rect track = TrackOf(*s, handle ? handle : s->fillRect.get());
        const float f = FractionAlong(track, at, static_cast<int>(s->direction)) - grabOffset_;
        s->SetNormalizedValue(std::clamp(f, 0.0f, 1.0f));
    } else if (Scrollbar* bar = scrollbar_.get()) {
        if (!bar->IsInteractable()) {
            scrollbar_ = nullptr;
            return;
        }
        const Rect track = TrackOf(*bar, bar->handleRect.get());
        const float f = FractionAlong(track, at, static_cast<int>(bar->direction));
        bar->SetValue(ScrollValueFor(f - grabOffset_, std::clamp(bar->GetSize(), 0.0f, 1.0f)));
    }
}

void UiPointer::ReleaseDrag() {
    if (DragArea* area = dragArea_.get()) area->Release();
    dragArea_ = nullptr;
}

void UiPointer::PointerMove(Vector2 screenPixel, PointerId id) {
    if (!holder_ || *holder_ != id) return;
    if (DragArea* area = dragArea_.get()) area->Drag(screenPixel);
    // Does nothing while a DragArea or a button is held, since neither slider_ nor scrollbar_ is
    // set then.
    Drag(screenPixel);
}

void UiPointer::Cancel(PointerId id) {
    if (holder_ && *holder_ != id) return;
    holder_.reset();
    pressed_ = nullptr;
    slider_ = nullptr;
    scrollbar_ = nullptr;
    ReleaseDrag();
}

bool UiPointer::PointerUp(Vector2 screenPixel, PointerId id) {
    if (holder_ && *holder_ != id) return false;
    holder_.reset();
    // The area gets the final position before it is told of the release.
    if (DragArea* area = dragArea_.get()) area->Drag(screenPixel);
    ReleaseDrag();
    if (slider_ || scrollbar_) {
        Drag(screenPixel);
        slider_ = nullptr;
        scrollbar_ = nullptr;
    }
    // Cleared before Click, so pressed() is already null for code that the click runs.
    Button* held = pressed_.get();
    pressed_ = nullptr;
    // Letting go elsewhere, or where another graphic now covers the button, cancels the click.
    if (!held || ButtonAt(screenPixel) != held) return false;
    return held->Click();
}

}  // namespace engine
