/*
 * Finds the UI roots, gives each one a placement that maps its layout to screen pixels, and walks
 * its objects depth first, handing each to the visitor. The placement is worked out once per root
 * and passed down unchanged, so a whole tree shares one scale and anchor. World roots are picked
 * by IsWorldRoot, placed by InWorld and sorted by scale; canvases are sorted by sortingOrder and
 * placed by OnCanvas. Both scans finish before their first visit.
 */
#include "engine/ui/UiWalk.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// An inactive object ends its branch, so nothing below it is visited. The child count is read
// again on each pass, so children added or removed by the visitor affect the loop.
void Walk(GameObject* object, const UiPlacement& placement, const UiWalk::Visit& visit) {
    if (!object->activeInHierarchy()) return;
    visit(object, placement);
    Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i)->gameObject(), placement, visit);
}
}  // namespace

// The y axes run opposite ways, so the top edge comes from r.y + r.height. With layoutAt (0, 0),
// screenAt (0, 720) and scale 2, a 100 by 50 rect at (10, 20) gets left 20 and top 720 - 70 * 2 =
// 580.
Rect UiPlacement::ToScreen(const Rect& r) const {
    const float left = screenAt.x + (r.x - layoutAt.x) * scale;
    const float top = screenAt.y - (r.y + r.height - layoutAt.y) * scale;
    return Rect(left, top, r.width * scale, r.height * scale);
}

Vector2 UiPlacement::ToLayout(Vector2 p) const {
    // The division needs a positive scale; without one every pixel maps to the anchor.
    if (scale <= 0.0f) return layoutAt;
    return {layoutAt.x + (p.x - screenAt.x) / scale, layoutAt.y - (p.y - screenAt.y) / scale};
}

UiPlacement UiWalk::OnCanvas(const Canvas& canvas) {
    UiPlacement p;
    p.layoutAt = {0.0f, 0.0f};
    // Layout y = 0 is the bottom of the canvas, which in y-down pixels is the full screen height.
    p.screenAt = {0.0f, Canvas::screenSize.y};
    p.scale = canvas.scaleFactor();
    p.canvas = &canvas;
    return p;
}

bool UiWalk::IsWorldRoot(const GameObject& object) {
    if (!object.GetComponent<RectTransform>()) return false;
    const GameObject* parent = object.ParentObject();
    if (!parent || parent->GetComponent<RectTransform>()) return false;
    return !object.GetComponentInParent<Canvas>();
}

bool UiWalk::InWorld(const GameObject& root, const Camera& camera, UiPlacement& out) {
    const RectTransform* rt = root.GetComponent<RectTransform>();
    const Transform* eye = camera.transform();
    if (!rt || !eye) return false;
    // Camera space of the left-handed world: +z ahead, +x right, +y up.
    const Vector3 d = root.transform()->position() - eye->position();
    // Depth along the view axis, not straight-line distance. The negated test below also rejects
    // NaN, and the 1e-4 floor keeps the perspective division away from zero.
    const float z = Vector3::Dot(d, eye->forward());
    if (!(z > std::max(camera.nearClipPlane, 1e-4f))) return false;
    const float x = Vector3::Dot(d, eye->right()), y = Vector3::Dot(d, eye->up());
    const float w = Canvas::screenSize.x, h = Canvas::screenSize.y;
    if (w <= 0.0f || h <= 0.0f) return false;
    float pixelsPerUnit = 0.0f;
    if (camera.orthographic) {
        if (camera.orthographicSize <= 0.0f) return false;
        // The size is half the view height: 720 pixels and size 5 give 72 pixels per unit at any
        // depth.
        pixelsPerUnit = h * 0.5f / camera.orthographicSize;
    } else {
        // Dividing by 360 halves the angle and turns it into radians; the clamp keeps the tangent
        // positive and finite. At 90 degrees and 720 pixels, depth 10 gives 36 pixels per unit and
        // depth 20 gives 18.
        const float halfFov =
            std::clamp(camera.fieldOfView, 1.0f, 179.0f) * std::numbers::pi_v<float> / 360.0f;
        pixelsPerUnit = h * 0.5f / (std::tan(halfFov) * z);
    }
    // A world root's own scale enlarges it on screen (a far nameplate grown to stay readable).
    pixelsPerUnit *= std::abs(root.transform()->localScale().y);
    // Anchors the layout at the pivot point inside the rect, so ToScreen puts the pivot exactly on
    // the projected position.
    const Rect r = rt->rect();
    out.layoutAt = {r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y};
    out.screenAt = {w * 0.5f + x * pixelsPerUnit, h * 0.5f - y * pixelsPerUnit};
    out.scale = pixelsPerUnit;
    out.canvas = nullptr;
    // A false from here leaves `out` already written, so callers may use it only after true.
    return std::isfinite(out.screenAt.x) && std::isfinite(out.screenAt.y) && std::isfinite(out.scale);
}

void UiWalk::RunScreen(const World& world, const Visit& visit) {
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
    for (Canvas* c : roots) Walk(c->gameObject(), OnCanvas(*c), visit);
}

void UiWalk::Run(const World& world, const Visit& visit) {
    if (Camera* camera = Camera::main()) {
        std::vector<std::pair<GameObject*, UiPlacement>> roots;
        world.ForEachObject(
            [&](GameObject* go) {
                UiPlacement p;
                if (IsWorldRoot(*go) && InWorld(*go, *camera, p)) roots.emplace_back(go, p);
            },
            false);
        // Farthest first: a near bar covers a far one. Pixels per unit grow as the distance shrinks.
        std::stable_sort(roots.begin(), roots.end(),
                         [](const auto& a, const auto& b) { return a.second.scale < b.second.scale; });
        for (const auto& [go, p] : roots) Walk(go, p, visit);
    }
    RunScreen(world, visit);
}

Rect UiWalk::ToScreen(const Rect& r, const Canvas& canvas) {
    return OnCanvas(canvas).ToScreen(r);
}

Vector2 UiWalk::ToCanvas(Vector2 screenPixel, const Canvas& canvas) {
    if (canvas.scaleFactor() <= 0.0f) return {};
    return OnCanvas(canvas).ToLayout(screenPixel);
}

}  // namespace engine
