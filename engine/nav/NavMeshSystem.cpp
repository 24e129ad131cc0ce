/*
 * Makes the world's navigation mesh and answers queries on it. The public build calls all end in
 * BuildFrom, which tries the cache, falls back to building, and replaces the current mesh exactly
 * once per call, raising the version. Queries and Animate go through EnsureMesh, which builds on
 * first need and may still give null, for instance in a world without static geometry. The query
 * points are snapped to the mesh by FindNearest before any path or ray is computed.
 */
#include "engine/nav/NavMeshSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// One path shared by every world, created on first use so that it does not depend on the order in
// which statics are initialised.
std::filesystem::path& CacheDir() {
    static std::filesystem::path dir;
    return dir;
}
}  // namespace

// Defined here because the header only forward-declares NavMeshData, and the unique_ptr member
// needs the complete type to delete it.
NavMeshSystem::NavMeshSystem() = default;
NavMeshSystem::~NavMeshSystem() = default;

void NavMeshSystem::SetCacheDirectory(std::filesystem::path dir) {
    CacheDir() = std::move(dir);
}
const std::filesystem::path& NavMeshSystem::cacheDirectory() {
    return CacheDir();
}

int NavMeshSystem::tileCount() const {
    return data_ ? data_->tileCount() : 0;
}
int NavMeshSystem::polygonCount() const {
    return data_ ? data_->polyCount() : 0;
}

NavGeometry NavMeshSystem::GatherStaticGeometry(const World& world) {
    NavGeometry geometry;
    world.ForEachObject(
        [&](GameObject* go) {
            if (!go->activeInHierarchy()) return;
            for (BoxCollider* box : go->GetComponents<BoxCollider>()) {
                // A collider attached to a rigidbody can move, so baking it into the mesh would
                // leave a false obstacle or floor behind.
                if (!box->enabled || box->isTrigger || box->attachedRigidbody()) continue;
                const Transform* t = go->transform();
                // Half sizes in world units: scale (2, 1, 1) and size (1, 1, 4) give (1, 0.5, 2).
                // Rotation is passed on separately, so the box keeps its orientation rather than
                // growing to an axis-aligned one.
                Vector3 half = Vector3::Scale(t->lossyScale(), box->size) * 0.5f;
                geometry.AddBox(t->TransformPoint(box->center), t->rotation(), half);
            }
        },
        false);
    return geometry;
}

bool NavMeshSystem::Build() {
    World* world = World::Current();
    return BuildFrom(world ? GatherStaticGeometry(*world) : NavGeometry{}, true);
}

bool NavMeshSystem::Build(const NavGeometry& geometry) {
    return BuildFrom(geometry, true);
}

bool NavMeshSystem::Rebuild() {
    World* world = World::Current();
    return BuildFrom(world ? GatherStaticGeometry(*world) : NavGeometry{}, false);
}

bool NavMeshSystem::BuildFrom(const NavGeometry& geometry, bool readCache) {
    // Set before any outcome is known, so a failed or empty build also counts and EnsureMesh does
    // not build again on every query.
    attempted_ = true;
    lastBuildWasCached_ = false;
    // Every outcome goes through here, null included, so the version also changes when a mesh
    // disappears and agents can notice it.
    auto replace = [this](std::unique_ptr<NavMeshData> data) {
        data_ = std::move(data);
        ++meshVersion_;
    };
    if (geometry.empty()) {
        replace(nullptr);
        Log::Info("navmesh: no static geometry, so no mesh");
        return true;
    }

    // The settings are part of the key, so changing them leads to another file instead of a mesh
    // built with the old values.
    const std::uint64_t key = geometry.Hash(settings_);
    const std::filesystem::path& dir = cacheDirectory();
    // An empty path marks caching as off for both the read and the write below.
    const std::filesystem::path file =
        dir.empty() ? std::filesystem::path() : NavMeshCache::FileFor(dir, key);
    std::string error;
    if (!file.empty() && readCache) {
        NavTileSet tiles;
        std::string why;
        switch (NavMeshCache::Read(file, key, tiles, why)) {
            case NavMeshCache::ReadResult::Loaded:
                if (auto data = NavMeshData::Create(tiles, error)) {
                    replace(std::move(data));
                    lastBuildWasCached_ = true;
                    return true;
                }
                // A file that reads well can still be refused by Detour. Nothing has been replaced
                // yet, so control simply falls through to a fresh build, as it does for a corrupt
                // or missing file.
                Log::Warning("navmesh: cache file " + file.string() + " is unusable (" + error +
                             "); rebuilding");
                break;
            case NavMeshCache::ReadResult::Corrupt:
                Log::Warning("navmesh: cache file " + file.string() + " is unusable (" + why +
                             "); rebuilding");
                break;
            case NavMeshCache::ReadResult::Missing:
                break;
        }
    }

    const auto started = std::chrono::steady_clock::now();
    NavTileSet tiles;
    if (!NavMeshBuilder::Build(geometry, settings_, tiles, error)) {
        replace(nullptr);
        Log::Error(error);
        return false;
    }
    // Counts completed builder runs, including those that find nothing walkable.
    ++buildCount_;
    // Returns before the cache write, so an empty result is not stored and the same geometry is
    // built again next time.
    if (tiles.tiles.empty()) {
        replace(nullptr);
        Log::Info("navmesh: nothing in the static geometry is walkable, so no mesh");
        return true;
    }
    auto data = NavMeshData::Create(tiles, error);
    if (!data) {
        replace(nullptr);
        Log::Error("navmesh: " + error);
        return false;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Log::Info(fmt::format("navmesh: built {} tiles, {} polygons from {} triangles in {:.0f} ms",
                          data->tileCount(), data->polyCount(), geometry.triangleCount(), ms));
    // Comes after the log line, which still reads from data; the move leaves it null.
    replace(std::move(data));
    // The mesh is already in use, so a failed write costs only a rebuild later and the call still
    // returns true.
    if (!file.empty() && !NavMeshCache::Write(file, key, tiles, error))
        Log::Warning("navmesh: not cached: " + error);
    return true;
}

NavMeshData* NavMeshSystem::EnsureMesh() {
    // Tests the attempt rather than the mesh, because null is a valid outcome of a build.
    if (!attempted_) Build();
    return data_.get();
}

void NavMeshSystem::Register(NavMeshAgent* agent) {
    // Registering twice has no effect; a duplicate entry would step the agent twice per frame.
    if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

void NavMeshSystem::Unregister(NavMeshAgent* agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), agent), agents_.end());
}

void NavMeshSystem::OnSceneLoaded(Scene&) {
    Build();
}

void NavMeshSystem::Animate(float deltaTime) {
    if (deltaTime <= 0.0f || agents_.empty()) return;  // time scale 0: every agent holds still
    EnsureMesh();
    // Indexing and reading the size each turn keeps the loop valid if a Step registers an agent,
    // which could reallocate the vector and invalidate iterators.
    for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->Step(*this, deltaTime);
}

bool NavMeshSystem::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit{};
    NavMeshData* data = EnsureMesh();
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!data || !(maxDistance >= 0.0f)) return false;
    // A distance of 0 asks whether the point is on the mesh; the 1 mm minimum keeps the search box
    // from being empty and absorbs rounding.
    const float reach = std::max(maxDistance, 1e-3f);
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!data->FindNearest(point, {reach, reach, reach}, ref, nearest)) return false;
    const float distance = Vector3::Distance(point, nearest);
    // The search box reaches further at its corners than the radius. With reach 1, a point offset
    // by (0.8, 0, 0.8) is inside the box but about 1.13 away, so it is refused.
    if (distance > reach) return false;
    hit.position = nearest;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

bool NavMeshSystem::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) {
    path.ClearCorners();
    NavMeshData* data = EnsureMesh();
    if (!data) return false;
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    // The path runs between the snapped points, so its first corner can differ from source. If
    // either snap fails, the status stays PathInvalid from ClearCorners.
    if (!data->FindNearest(source, kSnapExtents, startRef, start) ||
        !data->FindNearest(target, kSnapExtents, endRef, end))
        return false;
    path.status = data->FindPath(startRef, start, endRef, end, path.corners);
    return path.status != NavMeshPathStatus::PathInvalid;
}

bool NavMeshSystem::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit) {
    hit = NavMeshHit{};
    NavMeshData* data = EnsureMesh();
    dtPolyRef ref = 0;
    Vector3 start;
    if (!data || !data->FindNearest(source, kSnapExtents, ref, start)) {
        // With no surface to walk on, the ray counts as stopped where it starts.
        hit.position = source;
        hit.hit = true;
        return true;
    }
    Vector3 end = target;
    end.y = start.y;  // the walk is over the surface; only its horizontal direction matters
    // The distance is measured from the snapped start, not from source. An unblocked ray ends at
    // the target's x and z but at the start's height.
    hit.hit = data->Raycast(ref, start, end, hit.position, hit.distance);
    return hit.hit;
}

}  // namespace engine
