/*
 * Turns triangles and solid boxes into Detour tile data. Build checks settings and input, lays a
 * tile grid over the geometry's bounds and sorts triangles and boxes into the tiles they touch.
 * Workers then take tile numbers from a shared counter, and BuildTile runs the Recast steps for
 * one tile, from voxels to polygons to Detour bytes. They share their input read-only and write to
 * one slot per tile, so no lock is needed. After the join, Build gathers the filled slots in tile
 * order, or reports an error and hands back no tiles.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>

namespace engine {

namespace {

// A Detour polygon reference has kRefBits to share between tile index and polygon index. Build
// gives the tile index what the grid needs, at most kMaxTileBits, and the polygons get the rest.
constexpr int kRefBits = NavTileSet::kRefBits;
constexpr int kMaxTileBits = NavTileSet::kMaxTileBits;
constexpr unsigned short kWalkFlag = 1;

struct RecastConfig {
    rcConfig cfg{};
    float tileWorld = 0.0f;
};

// Recast objects come from rcAlloc calls and must go back through the matching rcFree. These
// deleters let BuildTile return at any step without leaking.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

bool CheckSettings(const NavBuildSettings& s, std::string& error) {
    auto bad = [&](const char* what) {
        error = std::string("navmesh settings: ") + what;
        return false;
    };
    // The ranges are tested as !(inside) because every ordered comparison with NaN is false: a NaN
    // setting is refused here, where `cellSize < 0.01f` would let it through.
    if (!(s.cellSize >= 0.01f && s.cellSize <= 10.0f)) return bad("cellSize must be between 0.01 and 10 m");
    if (!(s.cellHeight >= 0.01f && s.cellHeight <= 10.0f))
        return bad("cellHeight must be between 0.01 and 10 m");
    if (!(s.agentRadius >= 0.0f && s.agentRadius <= 50.0f))
        return bad("agentRadius must be between 0 and 50 m");
    if (!(s.agentHeight >= s.cellHeight && s.agentHeight <= 100.0f))
        return bad("agentHeight must be at least one cellHeight and at most 100 m");
    if (!(s.agentMaxClimb >= 0.0f && s.agentMaxClimb <= 100.0f))
        return bad("agentMaxClimb must be between 0 and 100 m");
    if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f))
        return bad("agentMaxSlope must be in [0, 90) degrees");
    if (s.tileSize < 16 || s.tileSize > 1024) return bad("tileSize must be between 16 and 1024 cells");
    return true;
}

RecastConfig MakeConfig(const NavBuildSettings& s) {
    RecastConfig rc;
    rcConfig& c = rc.cfg;
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the mesh errs toward more clearance and
    // smaller steps. With 0.25 m cells both ways, height 1.8 becomes 8 cells (from 7.2), climb 0.4
    // becomes 1 (from 1.6) and radius 0.6 becomes 3 (from 2.4).
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / c.cs);
    c.maxSimplificationError = s.edgeMaxError;
    c.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    c.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    c.maxVertsPerPoly = 6;
    c.tileSize = s.tileSize;
    c.borderSize = c.walkableRadius + 3;  // enough overlap that tiles agree along their seams
    // The border is added on both sides: tileSize 64 with a radius of 3 cells has a border of 6
    // and a field 76 cells wide.
    c.width = c.height = c.tileSize + c.borderSize * 2;
    c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : c.cs * s.detailSampleDistance;
    c.detailSampleMaxError = c.ch * s.detailSampleMaxError;
    rc.tileWorld = static_cast<float>(c.tileSize) * c.cs;
    return rc;
}

// The box's vertical extent along the line x = px, z = pz; false when the line misses it.
bool VerticalSpan(const NavGeometry::Solid& so, float px, float pz, float& yLow, float& yHigh) {
    // Starts with the whole line and lets each pair of opposite faces cut it down; what is left
    // after three axes is inside the box. For an upright box centred at y = 5 with half height 2,
    // the y axis gives k = -5 and the range 3 to 7.
    float lo = -std::numeric_limits<float>::infinity(), hi = std::numeric_limits<float>::infinity();
    const float he[3] = {so.halfExtents.x, so.halfExtents.y, so.halfExtents.z};
    for (int i = 0; i < 3; ++i) {
        const Vector3& a = so.axes[i];
        // a . ((px, y, pz) - c) = k + a.y * y must lie in [-he, he].
        float k = a.x * (px - so.center.x) + a.z * (pz - so.center.z) - a.y * so.center.y;
        // The line runs parallel to this pair of faces, so there is no crossing to divide for: k
        // alone says whether it lies between them.
        if (std::fabs(a.y) < 1e-6f) {
            if (std::fabs(k) > he[i]) return false;
            continue;
        }
        float t1 = (-he[i] - k) / a.y, t2 = (he[i] - k) / a.y;
        if (t1 > t2) std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        if (lo >= hi) return false;
    }
    yLow = lo;
    yHigh = hi;
    return true;
}

// Fills the inside of a solid box with unwalkable voxels. The box's faces are rasterised as triangles
// too; the fill stops just under the top face so that face's walkable voxel survives the merge, and it
// swallows whatever surface lies inside the box (the floor under a building).
void FillSolid(rcContext* ctx, rcHeightfield& hf, const NavGeometry::Solid& so, int mergeThreshold) {
    // Half size of the upright bounding box: each axis adds its absolute components times its half
    // extent. A box with half extents of 1, turned 45 degrees about y, reaches 0.707 + 0.707 =
    // 1.414 in x.
    Vector3 ext;
    for (int i = 0; i < 3; ++i) {
        const float he = i == 0 ? so.halfExtents.x : i == 1 ? so.halfExtents.y : so.halfExtents.z;
        ext.x += std::fabs(so.axes[i].x) * he;
        ext.y += std::fabs(so.axes[i].y) * he;
        ext.z += std::fabs(so.axes[i].z) * he;
    }
    const float cs = hf.cs, ch = hf.ch;
    int x0 = static_cast<int>(std::floor((so.center.x - ext.x - hf.bmin[0]) / cs));
    int x1 = static_cast<int>(std::floor((so.center.x + ext.x - hf.bmin[0]) / cs));
    int z0 = static_cast<int>(std::floor((so.center.z - ext.z - hf.bmin[2]) / cs));
    int z1 = static_cast<int>(std::floor((so.center.z + ext.z - hf.bmin[2]) / cs));
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    x1 = std::min(x1, hf.width - 1);
    z1 = std::min(z1, hf.height - 1);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            float px = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * cs;
            float pz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * cs;
            float yLow = 0.0f, yHigh = 0.0f;
            if (!VerticalSpan(so, px, pz, yLow, yHigh)) continue;
            if (yHigh < hf.bmin[1] || yLow > hf.bmax[1]) continue;
            int smin = static_cast<int>(std::floor((yLow - hf.bmin[1]) / ch));
            int smax = static_cast<int>(std::floor((yHigh - hf.bmin[1]) / ch));
            // Clamped before the casts below, since a negative value would wrap to a large
            // unsigned short. A box top 3.1 m above the field's floor, with 0.25 m cells, gives
            // smax = floor(12.4) = 12, while the top face's own voxel spans 12 to 13.
            smin = std::clamp(smin, 0, RC_SPAN_MAX_HEIGHT);
            smax = std::clamp(smax, 0, RC_SPAN_MAX_HEIGHT);
            if (smax <= smin) continue;
            rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                      RC_NULL_AREA, mergeThreshold);
        }
    }
}

struct TileInput {
    std::vector<int> triangles;  // indices into the geometry's triangle list
    std::vector<int> solids;
};

// Input the workers read without locks, so it must not change once they start. The pointers borrow
// from Build's argument and locals, which outlive the workers because Build joins them.
struct TileJob {
    const NavGeometry* geometry = nullptr;
    const std::vector<float>* verts = nullptr;
    RecastConfig config;
    Vector3 gridMin, gridMax;
    int maxPolysPerTile = 0;
};

// Builds one tile; empty `out` when it has no walkable polygon. False with `error` on a Recast failure.
bool BuildTile(const TileJob& job, int tx, int tz, const TileInput& input, std::vector<unsigned char>& out,
               std::string& error) {
    out.clear();
    // Boxes add unwalkable voxels and nothing else, so a tile with no triangles cannot have a
    // surface.
    if (input.triangles.empty()) return true;
    rcContext ctx(false);
    rcConfig cfg = job.config.cfg;
    const float tileWorld = job.config.tileWorld;
    // The bare tile first, then the border on each side in x and z. With a grid minimum of -10 and
    // 16 m tiles, tile 2 covers 22 to 38; a 1.5 m border makes that 20.5 to 39.5, or 76 cells of
    // 0.25 m, which must agree with cfg.width.
    cfg.bmin[0] = job.gridMin.x + static_cast<float>(tx) * tileWorld;
    cfg.bmin[1] = job.gridMin.y;
    cfg.bmin[2] = job.gridMin.z + static_cast<float>(tz) * tileWorld;
    cfg.bmax[0] = cfg.bmin[0] + tileWorld;
    cfg.bmax[1] = job.gridMax.y;
    cfg.bmax[2] = cfg.bmin[2] + tileWorld;
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] -= pad;
    cfg.bmin[2] -= pad;
    cfg.bmax[0] += pad;
    cfg.bmax[2] += pad;

    auto fail = [&](const char* step) {
        error = "navmesh tile (" + std::to_string(tx) + ", " + std::to_string(tz) + "): " + step + " failed";
        return false;
    };

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield allocation");

    const std::vector<int>& all = job.geometry->triangles;
    std::vector<int> tris;
    tris.reserve(input.triangles.size() * 3);
    for (int t : input.triangles) {
        tris.push_back(all[static_cast<std::size_t>(t) * 3]);
        tris.push_back(all[static_cast<std::size_t>(t) * 3 + 1]);
        tris.push_back(all[static_cast<std::size_t>(t) * 3 + 2]);
    }
    const int nt = static_cast<int>(input.triangles.size());
    const int nv = static_cast<int>(job.verts->size() / 3);
    // Triangles start as unwalkable, and rcMarkWalkableTriangles marks those that face up within
    // the slope limit. The others are still rasterised, so a wall or a steep face blocks the space
    // it covers.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, job.verts->data(), nv, tris.data(), nt,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, job.verts->data(), nv, tris.data(), areas.data(), nt, *solid,
                              cfg.walkableClimb))
        return fail("rasterisation");
    for (int s : input.solids)
        FillSolid(&ctx, *solid, job.geometry->solids[static_cast<std::size_t>(s)], cfg.walkableClimb);

    // The filters judge whole columns, so they run after the boxes are filled in. The first can
    // make a low obstacle walkable, while the other two take walkability away; run later, it could
    // bring back spans they ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compact heightfield");
    solid.reset();
    // Pulls the walkable area in by the agent's radius, so that a path can treat the agent as a
    // point. The distance field and the regions are built from what remains.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion");
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
    // Needs the distance field. Border cells are kept out of the walkable regions, so the polygons
    // end at the tile's own edge, although the border's voxels took part in the filters and the
    // erosion.
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("regions");

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("contours");
    // Nothing walkable is a success: `out` stays empty and Build leaves the tile out of the set.
    if (cset->nconts == 0) return true;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygon mesh");
    if (pmesh->npolys == 0) return true;
    // A polygon index must fit the bits that the tile index leaves free in a reference.
    if (pmesh->npolys > job.maxPolysPerTile) {
        error = "navmesh tile (" + std::to_string(tx) + ", " + std::to_string(tz) + ") has " +
                std::to_string(pmesh->npolys) + " polygons, more than the " +
                std::to_string(job.maxPolysPerTile) +
                " a tile can hold on this grid (use a larger tileSize or cellSize)";
        return false;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("detail mesh");
    chf.reset();
    cset.reset();

    // Plain walkable ground becomes Detour area 0. Each polygon also needs a flag, because a
    // Detour query filter rejects polygons that have none of its include flags.
    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
        pmesh->flags[i] = kWalkFlag;
    }

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof params);
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
    params.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
    params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // The polygon mesh's bounds are without the border; cfg's still include it and would misplace
    // the tile.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("tile data");
    out.assign(data, data + size);
    dtFree(data);
    return true;
}

}  // namespace

bool NavMeshBuilder::Build(const NavGeometry& geometry, const NavBuildSettings& settings, NavTileSet& out,
                           std::string& error) {
    // Emptied first and filled at the very end, so a failure hands back no partial mesh.
    out = NavTileSet{};
    if (!CheckSettings(settings, error)) return false;
    Vector3 gmin, gmax;
    if (geometry.empty() || !geometry.Bounds(gmin, gmax)) return true;
    for (int i : geometry.triangles) {
        if (i < 0 || static_cast<std::size_t>(i) >= geometry.vertices.size()) {
            error = "navmesh geometry: triangle index " + std::to_string(i) + " is past the " +
                    std::to_string(geometry.vertices.size()) + " vertices";
            return false;
        }
    }
    for (float f : {gmin.x, gmin.y, gmin.z, gmax.x, gmax.y, gmax.z}) {
        if (!std::isfinite(f)) {
            error = "navmesh geometry: a vertex is not a finite number";
            return false;
        }
    }

    TileJob job;
    job.geometry = &geometry;
    job.config = MakeConfig(settings);
    job.gridMin = gmin;
    job.gridMax = gmax;
    const float tileWorld = job.config.tileWorld;
    // At least one tile, even for geometry with no width. Otherwise rounded up: 40 m in 16 m tiles
    // is 2.5, so 3.
    const int tw = std::max(1, static_cast<int>(std::ceil((gmax.x - gmin.x) / tileWorld)));
    const int th = std::max(1, static_cast<int>(std::ceil((gmax.z - gmin.z) / tileWorld)));
    // Multiplied in 64 bits, as two large int counts could overflow.
    if (static_cast<long long>(tw) * th > (1ll << kMaxTileBits)) {
        error = "navmesh: the world is " + std::to_string(tw) + " x " + std::to_string(th) +
                " tiles, more than the " + std::to_string(1 << kMaxTileBits) +
                " a mesh can hold (use a larger tileSize or cellSize)";
        return false;
    }
    // Bits needed to number the tiles: 3 x 2 = 6 tiles round up to 8, so 3 bits, and the polygon
    // index gets kRefBits - 3. A small grid thus allows more polygons per tile.
    const int tileBits =
        std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(tw * th)))), kMaxTileBits);
    job.maxPolysPerTile = 1 << (kRefBits - tileBits);

    std::vector<float> verts;
    verts.reserve(geometry.vertices.size() * 3);
    for (const Vector3& v : geometry.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    job.verts = &verts;

    // Bin triangles and solids into every tile whose padded bounds they touch.
    const float pad = static_cast<float>(job.config.cfg.borderSize) * job.config.cfg.cs;
    std::vector<TileInput> inputs(static_cast<std::size_t>(tw) * th);
    // `pad` must equal the border BuildTile adds, or a tile would miss geometry in its border and
    // its seams could disagree with the neighbour's. With gmin.x = 0, 16 m tiles and a 1.5 m
    // border, a triangle ending at x = 15 reaches 16.5 and so lands in tile 1 too. The clamp
    // brings padding beyond the grid back to the edge tiles.
    auto bin = [&](float minX, float maxX, float minZ, float maxZ, auto&& add) {
        int x0 = std::clamp(static_cast<int>(std::floor((minX - pad - gmin.x) / tileWorld)), 0, tw - 1);
        int x1 = std::clamp(static_cast<int>(std::floor((maxX + pad - gmin.x) / tileWorld)), 0, tw - 1);
        int z0 = std::clamp(static_cast<int>(std::floor((minZ - pad - gmin.z) / tileWorld)), 0, th - 1);
        int z1 = std::clamp(static_cast<int>(std::floor((maxZ + pad - gmin.z) / tileWorld)), 0, th - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) add(inputs[static_cast<std::size_t>(z) * tw + x]);
    };
    for (int t = 0; t < geometry.triangleCount(); ++t) {
        const Vector3& a = geometry.vertices[geometry.triangles[t * 3]];
        const Vector3& b = geometry.vertices[geometry.triangles[t * 3 + 1]];
        const Vector3& c = geometry.vertices[geometry.triangles[t * 3 + 2]];
        bin(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), std::min({a.z, b.z, c.z}),
            std::max({a.z, b.z, c.z}), [t](TileInput& in) { in.triangles.push_back(t); });
    }
    for (std::size_t s = 0; s < geometry.solids.size(); ++s) {
        const NavGeometry::Solid& so = geometry.solids[s];
        float ex = 0.0f, ez = 0.0f;
        const float he[3] = {so.halfExtents.x, so.halfExtents.y, so.halfExtents.z};
        for (int i = 0; i < 3; ++i) {
            ex += std::fabs(so.axes[i].x) * he[i];
            ez += std::fabs(so.axes[i].z) * he[i];
        }
        bin(so.center.x - ex, so.center.x + ex, so.center.z - ez, so.center.z + ez,
            [s](TileInput& in) { in.solids.push_back(static_cast<int>(s)); });
    }

    std::vector<std::vector<unsigned char>> results(inputs.size());
    std::vector<std::string> errors(inputs.size());
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        // next++ is atomic and hands each tile number to one worker. After a failure no new tile
        // is started, but those under way run to their end.
        for (int i = next++; i < static_cast<int>(inputs.size()) && !failed; i = next++) {
            if (!BuildTile(job, i % tw, i / tw, inputs[static_cast<std::size_t>(i)],
                           results[static_cast<std::size_t>(i)], errors[static_cast<std::size_t>(i)]))
                failed = true;
        }
    };
    int threads = settings.buildThreads > 0
                      ? settings.buildThreads
                      : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, static_cast<int>(inputs.size()));
    if (threads <= 1) {
        work();
    } else {
        std::vector<std::thread> pool;
        for (int i = 0; i < threads; ++i) pool.emplace_back(work);
        // The joins must come before any slot is read: they also make the workers' writes visible
        // here.
        for (auto& t : pool) t.join();
    }
    if (failed) {
        for (const std::string& e : errors)
            if (!e.empty()) {
                error = e;
                break;
            }
        return false;
    }

    out.origin = gmin;
    out.tileWidth = out.tileDepth = tileWorld;
    out.maxTiles = 1 << tileBits;
    out.maxPolysPerTile = job.maxPolysPerTile;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i].empty()) continue;
        NavTileSet::Tile tile;
        // Undoes the index z * tw + x: with tw = 3, slot 7 is x = 1, z = 2. Going by slot keeps
        // the tile order independent of which worker finished first.
        tile.x = static_cast<int>(i) % tw;
        tile.z = static_cast<int>(i) / tw;
        tile.data = std::move(results[i]);
        out.tiles.push_back(std::move(tile));
    }
    return true;
}

}  // namespace engine
