#pragma once
// NavMeshData (navigation internals): a live Detour mesh and its query object, with the few queries the
// system and agents need, in engine types. Included only by engine/nav .cpp files.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavTileSet.h"

namespace engine {

class NavMeshData {
  public:
    // Null with `error` set when Detour refuses the tiles.
    static std::unique_ptr<NavMeshData> Create(const NavTileSet& tiles, std::string& error);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // The polygon nearest to `point` within the box of `halfExtents`, and the point on it nearest to
    // `point`. False (ref 0) when there is none.
    bool FindNearest(const Vector3& point, const Vector3& halfExtents, dtPolyRef& ref, Vector3& nearest);
    // A path from `start` on `startRef` to `end` on `endRef` (either 0: invalid). Corners start with
    // `start`. A partial path ends at the point nearest to `end` on the last polygon reached.
    NavMeshPathStatus FindPath(dtPolyRef startRef, const Vector3& start, dtPolyRef endRef, const Vector3& end,
                               std::vector<Vector3>& corners);
    // Slides from `from` (on `ref`) toward `to` over the surface; updates `ref` to the polygon reached
    // and sets `result`, its height on the surface.
    bool MoveAlongSurface(dtPolyRef& ref, const Vector3& from, const Vector3& to, Vector3& result);
    // Walks a straight line over the surface; true when an edge of the mesh blocks it, with `hitPoint`
    // where it stops and `hitDistance` from `start`.
    bool Raycast(dtPolyRef startRef, const Vector3& start, const Vector3& end, Vector3& hitPoint,
                 float& hitDistance);
    bool IsValid(dtPolyRef ref) const { return ref != 0 && mesh_->isValidPolyRef(ref); }

    int tileCount() const { return tileCount_; }
    int polyCount() const { return polyCount_; }

  private:
    NavMeshData() = default;
    float SurfaceHeight(dtPolyRef ref, const Vector3& p, float fallback);

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    std::vector<dtPolyRef> polys_;
    std::vector<float> straight_;
    int tileCount_ = 0;
    int polyCount_ = 0;
};

}  // namespace engine
