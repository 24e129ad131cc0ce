/*
 * Keeps a per-world list of enabled lights and chooses which of them a camera draws with. OnEnable
 * appends to the list and OnDisable removes from it, so All returns lights in enabling order.
 * Select works on whatever list it is given and reads no shared state. With All's result, the sun
 * is the directional light enabled earliest.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

namespace {
class LightList final : public System {
  public:
    std::vector<Ref<Light>> entries;
};
}  // namespace

std::vector<Light*> Light::All() {
    std::vector<Light*> out;
    World* world = World::Current();
    LightList* list = world ? world->GetSystem<LightList>() : nullptr;
    if (!list) return out;
    out.reserve(list->entries.size());
    for (const Ref<Light>& r : list->entries)
        if (Light* l = r.get(); l && l->isActiveAndEnabled()) out.push_back(l);
    return out;
}

Light::Selection Light::Select(const std::vector<Light*>& lights, const Vector3& eye, std::size_t maxPoints) {
    Selection out;
    std::vector<std::pair<float, Light*>> points;
    for (Light* l : lights) {
        // Null entries in the caller's list are tolerated.
        if (!l) continue;
        if (l->type == LightType::Directional) {
            if (!out.sun) out.sun = l;
        } else {
            // Squared distance sorts the same as distance and saves the root: lights 2 and 3 m
            // away compare as 4 and 9. A light's range plays no part, so a near light takes a slot
            // even if it does not reach the eye.
            points.emplace_back((l->gameObject()->transform()->position() - eye).sqrMagnitude(), l);
        }
    }
    // Only the distance is compared. The default pair order would break ties by pointer value.
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (points.size() > maxPoints) points.resize(maxPoints);
    out.points.reserve(points.size());
    for (const auto& p : points) out.points.push_back(p.second);
    return out;
}

void Light::OnEnable() {
    auto& list = World::Current()->EnsureSystem<LightList>();
    list.entries.push_back(Ref<Light>(this));
}

void Light::OnDisable() {
    World* world = World::Current();
    LightList* list = world ? world->GetSystem<LightList>() : nullptr;
    if (!list) return;
    // References to lights that are gone are swept out in the same pass.
    std::erase_if(list->entries, [&](const Ref<Light>& r) { return !r || r.get() == this; });
}

void Light::Reflect(TypeBuilder<Light>& t) {
    t.field<&Light::type>("type")
        .field<&Light::color>("color")
        .field<&Light::intensity>("intensity")
        .field<&Light::range>("range");
}

}  // namespace engine
