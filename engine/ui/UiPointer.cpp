#include "engine/ui/UiPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalk.h"

namespace engine {

namespace {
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
}  // namespace

Graphic* UiPointer::Raycast(Vector2 screenPixel) {
    World* world = World::Current();
    if (!world) return nullptr;
    Graphic* top = nullptr;
    UiWalk::Run(*world, [&](GameObject* object, const Canvas& canvas) {
        RectTransform* rt = object->GetComponent<RectTransform>();
        if (!rt || !rt->isActiveAndEnabled()) return;
        const Vector2 p = UiWalk::ToCanvas(screenPixel, canvas);
        if (!rt->rect().Contains(p)) return;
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

void UiPointer::PointerDown(Vector2 screenPixel) {
    Graphic* g = Raycast(screenPixel);
    overUi_ = g != nullptr;
    Button* b = g ? g->gameObject()->GetComponentInParent<Button>() : nullptr;
    pressed_ = b && b->IsInteractable() ? b : nullptr;
}

bool UiPointer::PointerUp(Vector2 screenPixel) {
    Button* held = pressed_.get();
    pressed_ = nullptr;
    if (!held || ButtonAt(screenPixel) != held) return false;
    return held->Click();
}

}  // namespace engine
