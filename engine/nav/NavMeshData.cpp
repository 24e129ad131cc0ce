/*
 * Turns a set of Detour tile blobs into a live mesh and answers nearest-point, path, slide and ray
 * queries on it in engine types. Create either returns an object with every tile added and its
 * query ready, or null with an error. Queries pass polygon references along: FindNearest supplies
 * the one that FindPath, MoveAlongSurface and Raycast start from. FindPath and Raycast write into
 * the same polygon buffer, so one object serves one query at a time.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourAlloc.h>
#include <DetourStatus.h>

#include <cstring>

namespace engine {

namespace {

constexpr int kMaxSearchNodes = 32768;  // A* node pool: enough for a path across a 500 m city
constexpr int kMaxPathPolys = 8192;
constexpr int kMaxCorners = 2048;
constexpr int kMaxVisited = 32;

// A Vector3 as Detour's float[3], for the length of one call.
struct F {
    explicit F(const Vector3& a) : v{a.x, a.y, a.z} {}
    // Lets a temporary F stand where Detour wants a const float*. The temporary lives until the
    // end of the full call expression, so the pointer must not be kept after it.
    operator const float*() const { return v; }
    float v[3];
};
inline Vector3 V(const float* f) {
    return {f[0], f[1], f[2]};
}

}  // namespace

std::unique_ptr<NavMeshData> NavMeshData::Create(const NavTileSet& tiles, std::string& error) {
    std::unique_ptr<NavMeshData> d(new NavMeshData());
    d->mesh_ = dtAllocNavMesh();
    d->query_ = dtAllocNavMeshQuery();
    // Returning early is enough from here on: the unique_ptr runs the destructor, which frees
    // whichever of the two objects exists.
    if (!d->mesh_ || !d->query_) {
        error = "out of memory for the navmesh";
        return nullptr;
    }
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof params);
    params.orig[0] = tiles.origin.x;
    params.orig[1] = tiles.origin.y;
    params.orig[2] = tiles.origin.z;
    params.tileWidth = tiles.tileWidth;
    // Detour calls a tile's extent along z its height, so the depth goes here and no vertical size
    // is involved.
    params.tileHeight = tiles.tileDepth;
    params.maxTiles = tiles.maxTiles;
    params.maxPolys = tiles.maxPolysPerTile;
    if (dtStatusFailed(d->mesh_->init(&params))) {
        error = "Detour refused the navmesh grid";
        return nullptr;
    }
    for (const NavTileSet::Tile& t : tiles.tiles) {
        // The mesh gets its own copy because it rewrites links inside the tile data and later
        // releases it with dtFree. That calls for memory from dtAlloc, and it leaves the caller's
        // tile set unchanged, so it can still be written to the cache.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.data.size()), DT_ALLOC_PERM));
        if (!data) {
            error = "out of memory for a navmesh tile";
            return nullptr;
        }
        std::memcpy(data, t.data.data(), t.data.size());
        if (dtStatusFailed(
                d->mesh_->addTile(data, static_cast<int>(t.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // DT_TILE_FREE_DATA hands the block to the mesh only when addTile succeeds; after a
            // refusal it still belongs to this function.
            dtFree(data);
            error = "Detour refused tile (" + std::to_string(t.x) + ", " + std::to_string(t.z) + ")";
            return nullptr;
        }
        const dtMeshHeader* h = reinterpret_cast<const dtMeshHeader*>(t.data.data());
        d->polyCount_ += h->polyCount;
        ++d->tileCount_;
    }
    if (dtStatusFailed(d->query_->init(d->mesh_, kMaxSearchNodes))) {
        error = "Detour could not make a query for the navmesh";
        return nullptr;
    }
    // Sized once and reused by the queries, which pass these same limits to Detour as capacities.
    // A corner takes three floats, so 2048 corners need 6144.
    d->polys_.resize(kMaxPathPolys);
    d->straight_.resize(static_cast<std::size_t>(kMaxCorners) * 3);
    return d;
}

NavMeshData::~NavMeshData() {
    // The query holds a pointer to the mesh, so it goes first. Both calls accept null, which a
    // Create that ran out of memory can leave here.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

bool NavMeshData::FindNearest(const Vector3& point, const Vector3& halfExtents, dtPolyRef& ref,
                              Vector3& nearest) {
    ref = 0;
    float out[3];
    // Detour reports success even when the box holds no polygon, and leaves the reference 0, so
    // both results are tested.
    if (dtStatusFailed(query_->findNearestPoly(F(point), F(halfExtents), &filter_, &ref, out)) || ref == 0)
        return false;
    nearest = V(out);
    return true;
}

float NavMeshData::SurfaceHeight(dtPolyRef ref, const Vector3& p, float fallback) {
    float h = fallback;
    // getPolyHeight fails for an invalid reference or a point outside the polygon in plan view;
    // the caller's fallback height then stands.
    if (dtStatusFailed(query_->getPolyHeight(ref, F(p), &h))) return fallback;
    return h;
}

NavMeshPathStatus NavMeshData::FindPath(dtPolyRef startRef, const Vector3& start, dtPolyRef endRef,
                                        const Vector3& end, std::vector<Vector3>& corners) {
    corners.clear();
    if (!IsValid(startRef) || !IsValid(endRef)) return NavMeshPathStatus::PathInvalid;
    int count = 0;
    dtStatus s =
        query_->findPath(startRef, endRef, F(start), F(end), &filter_, polys_.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(s) || count == 0) return NavMeshPathStatus::PathInvalid;
    // When the end is out of reach, Detour still succeeds with a path to the polygon it got
    // closest to. A last polygon other than endRef shows this, as it does when the polygon buffer
    // cuts the path short.
    bool partial = polys_[count - 1] != endRef || dtStatusDetail(s, DT_PARTIAL_RESULT);
    Vector3 target = end;
    if (partial) {
        float closest[3];
        // The straight path must end on the last polygon of the corridor, so the target is pulled
        // onto it. If that fails, the original end stays as the target.
        if (dtStatusSucceed(query_->closestPointOnPoly(polys_[count - 1], F(end), closest, nullptr)))
            target = V(closest);
    }
    int n = 0;
    s = query_->findStraightPath(F(start), F(target), polys_.data(), count, straight_.data(), nullptr,
                                 nullptr, &n, kMaxCorners, 0);
    if (dtStatusFailed(s) || n == 0) return NavMeshPathStatus::PathInvalid;
    if (dtStatusDetail(s, DT_BUFFER_TOO_SMALL)) partial = true;  // a path too long to hold ends early
    corners.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) corners.push_back(V(&straight_[static_cast<std::size_t>(i) * 3]));
    return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

bool NavMeshData::MoveAlongSurface(dtPolyRef& ref, const Vector3& from, const Vector3& to, Vector3& result) {
    float out[3];
    dtPolyRef visited[kMaxVisited];
    int nVisited = 0;
    if (dtStatusFailed(
            query_->moveAlongSurface(ref, F(from), F(to), &filter_, out, visited, &nVisited, kMaxVisited)))
        return false;
    // The visited list runs in order from the starting polygon, so its last entry is where the
    // move ended. It must be taken before the height lookup below, which reads from that polygon.
    if (nVisited > 0) ref = visited[nVisited - 1];
    result = V(out);
    // Detour slides in the horizontal plane and does not project its result onto the surface, so
    // the height is looked up separately, with the wanted height as fallback.
    result.y = SurfaceHeight(ref, result, to.y);
    return true;
}

bool NavMeshData::Raycast(dtPolyRef startRef, const Vector3& start, const Vector3& end, Vector3& hitPoint,
                          float& hitDistance) {
    float t = 0.0f, normal[3];
    int n = 0;
    if (dtStatusFailed(query_->raycast(startRef, F(start), F(end), &filter_, &t, normal, polys_.data(), &n,
                                       kMaxPathPolys))) {
        // A ray that cannot be cast counts as blocked at once, so a caller does not take the way
        // for open.
        hitPoint = start;
        hitDistance = 0.0f;
        return true;
    }
    if (t > 1.0f) {  // Detour's FLT_MAX: nothing in the way
        hitPoint = end;
        hitDistance = Vector3::Distance(start, end);
        return false;
    }
    // t is the fraction of the segment covered: from x = 0 to x = 10 with t = 0.25, the hit is at
    // x = 2.5.
    hitPoint = start + (end - start) * t;
    // The interpolated height follows the straight segment, not the ground, so it is replaced by
    // the surface height of the last polygon crossed where there is one.
    if (n > 0) hitPoint.y = SurfaceHeight(polys_[n - 1], hitPoint, hitPoint.y);
    hitDistance = Vector3::Distance(start, hitPoint);
    return true;
}

}  // namespace engine
