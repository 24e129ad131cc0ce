#include "engine/ui/UiWalk.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
void Walk(GameObject* object, const Canvas& canvas, const UiWalk::Visit& visit) {
    if (!object->activeInHierarchy()) return;
    visit(object, canvas);
    Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i)->gameObject(), canvas, visit);
}
}  // namespace

void UiWalk::Run(const World& world, const Visit& visit) {
    std::vector<Canvas*> roots;
    world.ForEachObject(
        [&](GameObject* go) {
            Canvas* c = go->GetComponent<Canvas>();
            if (!c || !c->isActiveAndEnabled()) return;
            GameObject* parent = go->ParentObject();
            if (parent && parent->GetComponentInParent<Canvas>()) return;  // nested: drawn with its root
            roots.push_back(c);
        },
        false);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) Walk(c->gameObject(), *c, visit);
}

Rect UiWalk::ToScreen(const Rect& r, const Canvas& canvas) {
    const float s = canvas.scaleFactor();
    return Rect(r.x * s, Canvas::screenSize.y - (r.y + r.height) * s, r.width * s, r.height * s);
}

Vector2 UiWalk::ToCanvas(Vector2 screenPixel, const Canvas& canvas) {
    const float s = canvas.scaleFactor();
    if (s <= 0.0f) return {};
    return {screenPixel.x / s, (Canvas::screenSize.y - screenPixel.y) / s};
}

}  // namespace engine
