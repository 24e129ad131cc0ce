/*
 * Lays out the enemies' nameplates once a frame in two passes. The first puts each plate back at
 * its resting place and size, measures it on the screen, and sets its growth and alpha; the second
 * lifts the plates that would overlap. GrowthFor and Lifts only compute numbers, and LateUpdate
 * applies them to the transforms. The resting poses in rests_ are the only state carried from
 * frame to frame, and the measuring depends on them.
 */
#include "game/combat/NameplateStack.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWalk.h"
#include "game/combat/EnemyHealth.h"
#include "game/combat/EnemyRoll.h"

namespace {

// Strict comparisons: plates that merely share an edge do not overlap, so with a gap of 0 a lifted
// plate still counts as clear.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

// Places the plates from near to far, testing each against those already placed. With a gap of 4,
// a plate at y 110 and 20 high that covers a nearer one at y 100 moves to 100 - 4 - 20 = 76, a
// lift of 34.
std::vector<float> NameplateStack::Lifts(const std::vector<Plate>& plates, float gap) {
    std::vector<std::size_t> order(plates.size());
    std::iota(order.begin(), order.end(), 0);
    // Indexes are sorted instead of plates, so each lift can be stored at its plate's own
    // position. The stable sort keeps plates of equal depth in the order given.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return plates[a].depth < plates[b].depth; });
    std::vector<float> lifts(plates.size(), 0.0f);
    std::vector<engine::Rect> placed;
    for (std::size_t i : order) {
        engine::Rect r = plates[i].rect;
        // Rise above whatever it covers until it covers nothing; each rise clears one plate, so this
        // ends after at most as many rises as there are placed plates.
        for (std::size_t tries = 0; tries <= placed.size(); ++tries) {
            const engine::Rect* hit = nullptr;
            // Of the plates covered, take the one reaching highest on the screen: rising above it
            // clears the others covered at this position too.
            for (const engine::Rect& p : placed)
                if (Overlap(r, p) && (!hit || p.yMin() < hit->yMin())) hit = &p;
            if (!hit) break;
            r.y = hit->yMin() - gap - r.height;  // y grows downwards: up the screen is smaller y
        }
        lifts[i] = plates[i].rect.y - r.y;
        placed.push_back(r);
    }
    return lifts;
}

// With the default limits, 8 px letters double to 16 and stay opaque. Letters of 5.6 px stop at
// 2.5 times, which gives 14 px and an alpha of 0.5; at 4.8 px they reach only 12 and the plate is
// gone. A size of 0, meaning no text was measured, leaves the plate unchanged.
NameplateStack::Growth NameplateStack::GrowthFor(float textPixels) const {
    Growth g;
    if (textPixels <= 0.0f || textPixels >= minTextPixels) return g;
    // The inner max keeps a maxGrowth set below 1 from shrinking the plate.
    g.scale = std::min(minTextPixels / textPixels, std::max(maxGrowth, 1.0f));
    const float grown = textPixels * g.scale;
    if (grown < minTextPixels) g.alpha = engine::Mathf::InverseLerp(fadeTextPixels, minTextPixels, grown);
    return g;
}

void NameplateStack::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    struct Seen {
        engine::Transform* root;
        float rest;
        float metresPerPixel;
    };
    std::vector<Plate> plates;
    std::vector<Seen> seen;
    // Plates gone since last frame are forgotten.
    std::erase_if(rests_, [](const Rest& r) { return !r.root; });
    const engine::Vector3 eye = camera->transform()->position();
    for (const engine::Ref<EnemyHealth>& h : EnemyRoll::Get()) {
        if (!h || !h->nameTxt || !h->gameObject()->activeInHierarchy()) continue;
        engine::Transform* root = h->nameTxt->transform()->parent();
        if (!root || !engine::UiWalk::IsWorldRoot(*root->gameObject())) continue;
        auto it =
            std::find_if(rests_.begin(), rests_.end(), [&](const Rest& r) { return r.root.get() == root; });
        // The resting pose must be recorded before the writes below, while the plate has not yet
        // been lifted or grown from here.
        if (it == rests_.end())
            it = rests_.insert(rests_.end(), Rest{root, root->localPosition().y, root->localScale()});
        const float rest = it->height;
        // Measure from the resting place and size, so last frame's lift and growth do not count twice.
        engine::Vector3 local = root->localPosition();
        // This reset also brings down a plate that no longer needs lifting, since the second pass
        // writes only to plates with a lift above 0.
        root->SetLocalPosition({local.x, rest, local.z});
        root->SetLocalScale(it->scale);
        const float depth = engine::Vector3::Distance(root->position(), eye);
        engine::UiPlacement p;
        const bool inView = engine::UiWalk::InWorld(*root->gameObject(), *camera, p) && p.scale > 0.0f;
        // The plate's smallest letters as drawn: each text's font size, no taller than its box.
        Growth growth;
        if (inView && engine::Canvas::screenSize.y > 0.0f) {
            float letters = 0.0f;
            for (const engine::Text* text : root->gameObject()->GetComponentsInChildren<engine::Text>()) {
                if (text->text.empty()) continue;
                float size = static_cast<float>(text->fontSize);
                if (const auto* box = text->gameObject()->GetComponent<engine::RectTransform>())
                    size = std::min(size, box->rect().height);
                letters = letters > 0.0f ? std::min(letters, size) : size;
            }
            // Converts to the height the letters would have at 720p: 20 px on a screen 1440 px
            // high counts as 10.
            growth = GrowthFor(letters * p.scale * 720.0f / engine::Canvas::screenSize.y);
        }
        // Distance dimming and the fade of unreadable letters multiply. At 25 m with the defaults
        // the first factor is 1 - 0.65 * 0.5 = 0.675.
        float alpha =
            (1.0f - (1.0f - dimmest) * engine::Mathf::InverseLerp(dimFrom, dimTo, depth)) * growth.alpha;
        // A group is added only once a plate needs an alpha below 1. From then on it is written
        // each time, so a plate that comes near again returns to full alpha.
        if (auto* group = root->gameObject()->GetComponent<engine::CanvasGroup>(); group || alpha < 1.0f) {
            if (!group) group = root->gameObject()->AddComponent<engine::CanvasGroup>();
            group->alpha = alpha;
        }
        if (!inView) continue;
        if (growth.scale != 1.0f) {
            root->SetLocalScale(it->scale * growth.scale);
            // Measure again after growing, so that the overlap test uses the enlarged rect.
            engine::UiWalk::InWorld(*root->gameObject(), *camera, p);
        }
        const engine::RectTransform* rt = root->gameObject()->GetComponent<engine::RectTransform>();
        plates.push_back({p.ToScreen(rt->rect()), depth});
        // p.scale now includes the growth; multiplying by growth.scale takes it back out, because
        // the lift moves the root's position, which its own scale does not affect. Both lists are
        // pushed together, so index i means the same plate in each.
        seen.push_back({root, rest, growth.scale / p.scale});
    }
    const std::vector<float> lifts = Lifts(plates, gap);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (lifts[i] <= 0.0f) continue;
        // A lift in pixels at the plate's distance is this many metres straight up (near enough for a
        // camera that looks roughly level).
        engine::Vector3 local = seen[i].root->localPosition();
        seen[i].root->SetLocalPosition({local.x, seen[i].rest + lifts[i] * seen[i].metresPerPixel, local.z});
    }
}

void NameplateStack::Reflect(engine::TypeBuilder<NameplateStack>& t) {
    t.field<&NameplateStack::gap>("gap")
        .field<&NameplateStack::dimFrom>("dimFrom")
        .field<&NameplateStack::dimTo>("dimTo")
        .field<&NameplateStack::dimmest>("dimmest")
        .field<&NameplateStack::minTextPixels>("minTextPixels")
        .field<&NameplateStack::maxGrowth>("maxGrowth")
        .field<&NameplateStack::fadeTextPixels>("fadeTextPixels");
}
