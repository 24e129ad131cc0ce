/*
 * Keeps a per-world list of enabled mesh renderers. OnEnable appends to a list system that it
 * creates on demand, OnDisable removes the entry, and All() walks the list and returns plain
 * pointers to those usable now. Appending at the end is what gives All() its enabling order.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

namespace {
class MeshRendererList final : public System {
  public:
    std::vector<Ref<MeshRenderer>> entries;
};
}  // namespace

std::vector<MeshRenderer*> MeshRenderer::All() {
    std::vector<MeshRenderer*> out;
    World* world = World::Current();
    MeshRendererList* list = world ? world->GetSystem<MeshRendererList>() : nullptr;
    if (!list) return out;
    out.reserve(list->entries.size());
    // A Ref can outlive its renderer, so each one is resolved and tested before use.
    for (const Ref<MeshRenderer>& r : list->entries)
        if (MeshRenderer* m = r.get(); m && m->isActiveAndEnabled()) out.push_back(m);
    return out;
}

void MeshRenderer::OnEnable() {
    auto& list = World::Current()->EnsureSystem<MeshRendererList>();
    list.entries.push_back(Ref<MeshRenderer>(this));
}

void MeshRenderer::OnDisable() {
    World* world = World::Current();
    MeshRendererList* list = world ? world->GetSystem<MeshRendererList>() : nullptr;
    if (!list) return;
    // Sweeps out entries whose renderer is gone along with this one; the emptiness test comes
    // first.
    std::erase_if(list->entries, [&](const Ref<MeshRenderer>& r) { return !r || r.get() == this; });
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.field<&MeshRenderer::mesh>("mesh")
        .field<&MeshRenderer::color>("color")
        .field<&MeshRenderer::texture>("texture")
        .field<&MeshRenderer::pattern>("pattern")
        .field<&MeshRenderer::emissive>("emissive");
}

}  // namespace engine
