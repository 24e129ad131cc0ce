/*
 * Merges the opaque, unmoving shapes under an object into a few world-space meshes and keeps the
 * merge in step with which shapes are on. Build collects candidates, measures them, assigns each
 * to a mesh by texture, kind and ground square, then bakes its vertices. Prepare compares the
 * candidates with their batched_ marks and calls Build on a difference; Release takes the marks
 * off and empties the meshes. Enabled batches are listed in the world's StaticBatchList, which All
 * reads. Each Build or Release raises revision_, so a user of the meshes can tell that they
 * changed.
 */
#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

namespace {
class StaticBatchList final : public System {
  public:
    std::vector<Ref<StaticBatch>> entries;
};

std::uint64_t nextBatchId = 1;

// Nothing on the object can move it: only its transform, shapes, colliders (a collider alone is static)
// and batches.
bool Unmoving(const GameObject& go) {
    for (const auto& c : go.components()) {
        Component* p = c.get();
        if (!dynamic_cast<Transform*>(p) && !dynamic_cast<MeshRenderer*>(p) && !dynamic_cast<Collider*>(p) &&
            !dynamic_cast<StaticBatch*>(p))
            return false;
    }
    return true;
}

void Gather(GameObject& go, std::vector<Ref<MeshRenderer>>& out) {
    // Returning here drops the whole subtree, since children move with their parent. This holds
    // for the batch's own object too: a script on it leaves nothing to merge.
    if (!Unmoving(go)) return;
    for (MeshRenderer* r : go.GetComponents<MeshRenderer>())
        if (r->color.a >= 1.0f) out.emplace_back(r);  // see-through shapes keep their own draw order
    for (int i = 0; i < go.ChildCount(); ++i) Gather(*go.ChildAt(i), out);
}

const PrimitiveMesh& Primitive(PrimitiveType type, bool prop) {
    // Built once and shared by all batches. Entries 0 to 4 are the ordinary shapes in enum order
    // and 5 to 9 the coarser prop ones, so a prop sphere is 1 + 5 = 6. A new PrimitiveType means
    // changing both loops and the offset.
    static const std::vector<PrimitiveMesh> meshes = [] {
        std::vector<PrimitiveMesh> m;
        for (int k = 0; k < 5; ++k)
            m.push_back(PrimitiveMesh::Build(static_cast<PrimitiveType>(k), StaticBatch::kSegments,
                                             StaticBatch::kRings));
        for (int k = 0; k < 5; ++k)
            m.push_back(PrimitiveMesh::Build(static_cast<PrimitiveType>(k), StaticBatch::kPropSegments,
                                             StaticBatch::kPropRings));
        return m;
    }();
    return meshes[static_cast<std::size_t>(type) + (prop ? 5 : 0)];
}

struct Box {
    Vector3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    void Add(const Vector3& p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    void Add(const Box& b) {
        // An empty box still has min 1e30 and max -1e30; adding those corners would stretch this
        // box over everything.
        if (b.min.x > b.max.x) return;
        Add(b.min);
        Add(b.max);
    }
    float Largest() const { return std::max({max.x - min.x, max.y - min.y, max.z - min.z}); }
    Vector3 Centre() const { return (min + max) * 0.5f; }
};

Box ShapeBounds(const MeshRenderer& r) {
    const Transform& t = *r.gameObject()->transform();
    const Quaternion q = t.rotation();
    const Vector3 s = t.lossyScale();
    const Vector3 p = t.position();
    Box b;
    // Measured on the ordinary mesh, because whether the shape is a prop is decided from these
    // very bounds.
    for (const MeshVertex& v : Primitive(r.mesh, false).vertices)
        b.Add(p + q * Vector3{v.position.x * s.x, v.position.y * s.y, v.position.z * s.z});
    return b;
}
}  // namespace

std::vector<StaticBatch*> StaticBatch::All() {
    std::vector<StaticBatch*> out;
    World* world = World::Current();
    StaticBatchList* list = world ? world->GetSystem<StaticBatchList>() : nullptr;
    if (!list) return out;
    for (const Ref<StaticBatch>& b : list->entries)
        if (StaticBatch* s = b.get(); s && s->isActiveAndEnabled()) out.push_back(s);
    return out;
}

void StaticBatch::OnEnable() {
    World::Current()->EnsureSystem<StaticBatchList>().entries.push_back(Ref<StaticBatch>(this));
    // On the first enable built_ is false and the build is left to Prepare; later enables must
    // build again because OnDisable emptied the meshes.
    if (built_) Build();  // shapes skipped while the batch was off draw through it again
}

void StaticBatch::OnDisable() {
    Release();
    World* world = World::Current();
    StaticBatchList* list = world ? world->GetSystem<StaticBatchList>() : nullptr;
    if (!list) return;
    // Dead references go out together with this batch's own entry.
    std::erase_if(list->entries, [&](const Ref<StaticBatch>& b) { return !b || b.get() == this; });
}

void StaticBatch::OnDestroy() {
    Release();
}

void StaticBatch::Start() {
    Prepare();
}

void StaticBatch::Release() {
    // The marks must come off before merged_ is cleared, as it is the only record of which
    // renderers this batch took over.
    for (const Ref<MeshRenderer>& r : merged_)
        if (MeshRenderer* m = r.get()) m->batched_ = false;
    merged_.clear();
    meshes_.clear();
    ++revision_;
}

bool StaticBatch::Prepare() {
    if (!built_) {
        Build();
        return true;
    }
    // Rebuild when the set of drawn candidates is no longer the merged one.
    std::size_t drawn = 0;
    for (const Ref<MeshRenderer>& r : candidates_) {
        MeshRenderer* m = r.get();
        const bool on = m && m->isActiveAndEnabled();
        // Catches a candidate switched on since the last build, or one switched off that is still
        // marked.
        if (on != (m && m->batched_)) {
            Build();
            return true;
        }
        drawn += on ? 1 : 0;
    }
    // A destroyed renderer passes the test above, being neither on nor marked, but lowers the
    // count: 10 merged and 9 drawn means a rebuild.
    if (drawn != merged_.size()) {
        Build();
        return true;
    }
    return false;
}

void StaticBatch::Build() {
    Release();
    // The id is given once and kept through rebuilds; 0 means never built.
    if (!built_) id_ = nextBatchId++;
    built_ = true;
    candidates_.clear();
    Gather(*gameObject(), candidates_);
    // The bounds of what each object under the batch holds, to tell the small things apart.
    std::vector<MeshRenderer*> drawn;
    std::vector<Box> shapeBounds;
    std::map<const GameObject*, Box> held;
    for (const Ref<MeshRenderer>& ref : candidates_) {
        MeshRenderer* r = ref.get();
        if (!r || !r->isActiveAndEnabled()) continue;
        drawn.push_back(r);
        shapeBounds.push_back(ShapeBounds(*r));
        // Each shape widens the box of every object above it, up to but not including the batch's
        // own, so a lamp's box covers both its pole and its bulb.
        for (const GameObject* go = r->gameObject(); go && go != gameObject(); go = go->ParentObject())
            held[go].Add(shapeBounds.back());
    }
    enum Kind { kRest, kProp, kWide };
    std::map<std::tuple<std::string, int, int, int>, std::size_t> byKey;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        MeshRenderer* r = drawn[i];
        // The highest object over the shape (below the batch's own) that is still small.
        const Box* thing = nullptr;
        // Boxes only grow on the way up, so the last match is the highest small object, and all
        // its pieces get the same one. A shape directly on the batch's own object has no such
        // object and is never a prop.
        for (const GameObject* go = r->gameObject(); go && go != gameObject(); go = go->ParentObject())
            if (const Box& b = held[go]; b.Largest() <= kPropSize) thing = &b;
        const Kind kind = thing ? kProp : shapeBounds[i].Largest() > kCell ? kWide : kRest;
        const Transform& t = *r->gameObject()->transform();
        const Quaternion q = t.rotation();
        const Vector3 s = t.lossyScale();
        const Vector3 p = t.position();
        int cx = 0, cz = 0;
        if (kind == kProp) {
            const Vector3 at = thing->Centre();
            // Uses the centre of the whole thing, not of the shape, so a tree on a square's edge
            // is not split. Floor matters below zero: x = -10 gives square -1, while a bare cast
            // would give 0 and join it with x = 10.
            cx = static_cast<int>(std::floor(at.x / kPropCell));
            cz = static_cast<int>(std::floor(at.z / kPropCell));
        } else if (kind == kRest) {
            cx = static_cast<int>(std::floor(p.x / kCell));
            cz = static_cast<int>(std::floor(p.z / kCell));
        }
        // Wide shapes keep square 0, 0, which makes one mesh per texture. The map holds indices
        // because meshes_ may move its elements as it grows.
        auto [it, added] =
            byKey.emplace(std::tuple{r->texture, static_cast<int>(kind), cx, cz}, meshes_.size());
        if (added) {
            BatchMesh mesh;
            mesh.texture = r->texture;
            mesh.props = kind == kProp;
            mesh.wide = kind == kWide;
            mesh.drawDistance = kind == kProp ? kPropDistance : 0.0f;
            mesh.cellX = cx;
            mesh.cellZ = cz;
            mesh.min = {1e30f, 1e30f, 1e30f};
            mesh.max = {-1e30f, -1e30f, -1e30f};
            meshes_.push_back(std::move(mesh));
        }
        BatchMesh& out = meshes_[it->second];
        out.patterned = out.patterned || r->pattern != SurfacePattern::None;
        const PrimitiveMesh& src = Primitive(r->mesh, kind == kProp);
        // Source indices count from 0, so they are shifted past the vertices already here: after a
        // 24-vertex shape, index 2 becomes 26.
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        // An odd number of negative scales mirrors the shape; two cancel out, so (-1, -1, 1) keeps
        // its winding.
        const bool mirrored = s.x * s.y * s.z < 0.0f;
        for (const MeshVertex& v : src.vertices) {
            const Vector3 scaled{v.position.x * s.x, v.position.y * s.y, v.position.z * s.z};
            // Normals take the inverse scale, then the rotation.
            Vector3 n{s.x != 0 ? v.normal.x / s.x : 0, s.y != 0 ? v.normal.y / s.y : 0,
                      s.z != 0 ? v.normal.z / s.z : 0};
            // Scaling x by 2 turns the normal (0.6, 0.8, 0) into (0.3, 0.8, 0), tilted towards y
            // as the stretched surface is; normalizing restores its length.
            n = (q * n).normalized();
            const Vector3 at = p + q * scaled;
            out.min = {std::min(out.min.x, at.x), std::min(out.min.y, at.y), std::min(out.min.z, at.z)};
            out.max = {std::max(out.max.x, at.x), std::max(out.max.y, at.y), std::max(out.max.z, at.z)};
            out.vertices.push_back({at, n, v.u, v.v, r->color, static_cast<float>(r->pattern)});
        }
        for (std::size_t i = 0; i + 2 < src.indices.size(); i += 3) {
            // A mirroring scale turns the winding over; put it back so the outside stays the front.
            out.indices.push_back(base + src.indices[i]);
            out.indices.push_back(base + src.indices[mirrored ? i + 2 : i + 1]);
            out.indices.push_back(base + src.indices[mirrored ? i + 1 : i + 2]);
        }
        // Mark and list change together, because Prepare compares one with the other.
        r->batched_ = true;
        merged_.emplace_back(r);
    }
    ++revision_;
}

void StaticBatch::Reflect(TypeBuilder<StaticBatch>& t) {
    (void)t;
}

}  // namespace engine
