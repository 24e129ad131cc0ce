/*
 * Checks a tile set's grid and its tile blobs for the sizes, indices and numbers that Detour would
 * otherwise take on trust. GridSound covers the grid as a whole; TileSound runs a TileCheck over
 * one blob. The check goes from the header to the counts, to the total size, and only then to the
 * contents, because each stage relies on the ones before it to stay within bounds. The first
 * failure stops it and leaves a message naming the tile.
 */
#include "engine/nav/NavTileValidator.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr int kMaxCount = 1 << 24;  // far past any tile; keeps every size below in 64 bits

// Rounds up to a multiple of 4, the padding Detour gives each section of a tile: 5 becomes 8, and
// 8 stays 8.
std::size_t Pad4(std::size_t n) {
    return (n + 3) & ~static_cast<std::size_t>(3);
}

bool PowerOfTwo(int v) {
    // v & (v - 1) clears the lowest set bit, so only a power of two gives 0: 8 & 7 is 0, but 6 & 5
    // is 4. Zero and negative values are ruled out first.
    return v > 0 && (v & (v - 1)) == 0;
}

// Rounds up for other values, but is exact for the powers of two it is called with: 4096 gives 12.
int Log2(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

bool Finite(const float* v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// One section of a tile, copied out of the blob (which has no alignment promise for Detour's structs).
template <class T>
std::vector<T> Section(const std::vector<unsigned char>& data, std::size_t& at, int count, int perElement = 1) {
    // Does no bounds check of its own: Run has already matched the blob's size to the counts.
    // perElement is the number of T in one element, such as 3 floats for a vertex.
    std::vector<T> out(static_cast<std::size_t>(count) * static_cast<std::size_t>(perElement));
    if (!out.empty()) std::memcpy(out.data(), data.data() + at, out.size() * sizeof(T));
    // Moves past the padding as well, so that at is the start of the next section when this
    // returns.
    at += Pad4(out.size() * sizeof(T));
    return out;
}

// Checks one tile in one Run, since the edge counters add up and are not reset. It keeps
// references to the tile and the message, so it must not outlive either.
class TileCheck {
  public:
    TileCheck(const NavTileSet::Tile& tile, int maxPolys, std::string& why)
        : tile_(tile), maxPolys_(maxPolys), why_(why) {}

    bool Run() {
        const std::vector<unsigned char>& data = tile_.data;
        // Comes first because the copy below reads a whole header from the blob.
        if (data.size() < sizeof(dtMeshHeader)) return Fail("is shorter than its header");
        std::memcpy(&h_, data.data(), sizeof h_);
        if (h_.magic != DT_NAVMESH_MAGIC || h_.version != DT_NAVMESH_VERSION)
            return Fail("has a wrong magic number or version");
        // The tile's position is stored twice, in the tile set and in the header Detour reads, so
        // the two must agree.
        if (h_.x != tile_.x || h_.y != tile_.z || h_.layer != 0)
            return Fail("has a grid position that does not match its header");
        const int counts[] = {h_.polyCount,       h_.vertCount,      h_.maxLinkCount, h_.detailMeshCount,
                              h_.detailVertCount, h_.detailTriCount, h_.bvNodeCount,  h_.offMeshConCount};
        for (int c : counts)
            if (c < 0 || c > kMaxCount) return Fail("has an impossible element count");
        // The bounds on the counts come first so this sum cannot overflow. An exact match then
        // guarantees that every Section copy below stays inside the blob.
        if (ExpectedSize() != data.size()) return Fail("has a size that does not match its counts");
        if (h_.polyCount < 1) return Fail("has no polygons");
        if (h_.polyCount > maxPolys_)
            return Fail("has " + std::to_string(h_.polyCount) + " polygons, more than the " +
                        std::to_string(maxPolys_) + " a tile may hold");
        // This splits the polygons in two: with 10 polygons and 2 connections the base is 8, so 0
        // to 7 are ground and 8 and 9 are connections. The later checks rely on that split.
        if (h_.offMeshBase != h_.polyCount - h_.offMeshConCount)
            return Fail("has off-mesh connections that are not its last polygons");
        if (!HeaderFinite()) return Fail("has bounds or agent sizes that are not finite numbers");

        // The sections are read in the order Detour lays them out, each moving the offset for the
        // next. Changing or leaving out a step would shift everything after it.
        std::size_t at = Pad4(sizeof(dtMeshHeader));
        verts_ = Section<float>(data, at, h_.vertCount, 3);
        polys_ = Section<dtPoly>(data, at, h_.polyCount);
        // The links are not copied, but their space must still be skipped.
        at += Pad4(sizeof(dtLink) * static_cast<std::size_t>(h_.maxLinkCount));  // Detour rewrites them
        details_ = Section<dtPolyDetail>(data, at, h_.detailMeshCount);
        detailVerts_ = Section<float>(data, at, h_.detailVertCount, 3);
        detailTris_ = Section<unsigned char>(data, at, h_.detailTriCount, 4);
        bvTree_ = Section<dtBVNode>(data, at, h_.bvNodeCount);
        offMeshCons_ = Section<dtOffMeshConnection>(data, at, h_.offMeshConCount);

        if (!Finite(verts_.data(), verts_.size()) || !Finite(detailVerts_.data(), detailVerts_.size()))
            return Fail("has a vertex that is not a finite number");
        // The order matters: Links uses the edge counts gathered by Polygons, and DetailMeshes
        // uses the corner counts it has checked. The first failure ends the chain, so its message
        // is the one that remains.
        return Polygons() && Links() && DetailMeshes() && BoundingVolumes() && OffMeshConnections();
    }

  private:
    bool Fail(const std::string& what) {
        why_ = "tile (" + std::to_string(tile_.x) + ", " + std::to_string(tile_.z) + ") " + what;
        return false;
    }
    std::string Poly(std::size_t i) const { return "polygon " + std::to_string(i); }

    // Must add up the same sections, with the same padding, as the reads in Run. A detail triangle
    // takes 4 bytes.
    std::size_t ExpectedSize() const {
        auto n = [](int c) { return static_cast<std::size_t>(c); };
        return Pad4(sizeof(dtMeshHeader)) + Pad4(sizeof(float) * 3 * n(h_.vertCount)) +
               Pad4(sizeof(dtPoly) * n(h_.polyCount)) + Pad4(sizeof(dtLink) * n(h_.maxLinkCount)) +
               Pad4(sizeof(dtPolyDetail) * n(h_.detailMeshCount)) +
               Pad4(sizeof(float) * 3 * n(h_.detailVertCount)) + Pad4(4 * n(h_.detailTriCount)) +
               Pad4(sizeof(dtBVNode) * n(h_.bvNodeCount)) +
               Pad4(sizeof(dtOffMeshConnection) * n(h_.offMeshConCount));
    }

    bool HeaderFinite() const {
        const float agent[] = {h_.walkableHeight, h_.walkableRadius, h_.walkableClimb};
        if (!Finite(agent, 3) || !Finite(h_.bmin, 3) || !Finite(h_.bmax, 3)) return false;
        for (int k = 0; k < 3; ++k)
            if (h_.bmin[k] > h_.bmax[k]) return false;
        // The quantisation factor scales query bounds to the tree's integer units, so it must be
        // positive only when there is a tree.
        return std::isfinite(h_.bvQuantFactor) && (h_.bvNodeCount == 0 || h_.bvQuantFactor > 0.0f);
    }

    // Ground polygons first (3 to 6 corners), then one two-point polygon per off-mesh connection; each
    // corner a vertex of the tile, each edge a border (0), a polygon of the tile (index + 1) or a portal
    // to the neighbouring tile on one of the 8 sides (DT_EXT_LINK | side).
    bool Polygons() {
        for (std::size_t i = 0; i < polys_.size(); ++i) {
            const dtPoly& p = polys_[i];
            const bool ground = static_cast<int>(i) < h_.offMeshBase;
            const unsigned char type = ground ? DT_POLYTYPE_GROUND : DT_POLYTYPE_OFFMESH_CONNECTION;
            if (p.getType() != type)
                return Fail(Poly(i) + (ground ? " is not a ground polygon" : " is not an off-mesh connection"));
            // The upper limit also keeps the loop below inside the polygon's fixed arrays of
            // vertices and neighbours.
            if (ground ? p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON : p.vertCount != 2)
                return Fail(Poly(i) + " has " + std::to_string(p.vertCount) + " corners");
            for (int j = 0; j < p.vertCount; ++j) {
                if (p.verts[j] >= h_.vertCount)
                    return Fail(Poly(i) + " names vertex " + std::to_string(p.verts[j]) + " of " +
                                std::to_string(h_.vertCount));
                // Detour's linking inside a tile skips off-mesh polygons, so only ground edges
                // have neighbours to check and count.
                if (!ground) continue;
                const unsigned short n = p.neis[j];
                if (n & DT_EXT_LINK) {
                    // With the flag removed, what remains is the side, 0 to 7: DT_EXT_LINK | 2 is
                    // a portal on side 2, while DT_EXT_LINK | 8 is refused.
                    if ((n & ~DT_EXT_LINK) > 7) return Fail(Poly(i) + " has a portal to no side of the tile");
                    ++portals_;
                } else if (n != 0) {
                    // Neighbours are stored as index + 1, so a value equal to polyCount is still
                    // valid and names the last polygon.
                    if (n > h_.polyCount)
                        return Fail(Poly(i) + " names neighbour " + std::to_string(n - 1) + " of " +
                                    std::to_string(h_.polyCount));
                    ++innerEdges_;
                }
            }
        }
        return true;
    }

    // Detour links the polygons afresh as it adds the tile, into the tile's own link pool: one link per
    // inner edge and up to two per portal must fit.
    bool Links() {
        // For example, 4 inner edges and 3 portals need 4 + 2 * 3 = 10 links.
        const long long needed = innerEdges_ + 2ll * portals_;
        // Even a tile without edges to link needs one, because Detour ends its list of free links
        // by writing to the last element of the pool.
        if (h_.maxLinkCount < 1 || h_.maxLinkCount < needed)
            return Fail("has room for " + std::to_string(h_.maxLinkCount) + " links, fewer than the " +
                        std::to_string(std::max(needed, 1ll)) + " its polygons need");
        return true;
    }

    // One detail mesh per ground polygon: a run of the detail vertices and triangles, each triangle's
    // corners the polygon's own vertices (below its corner count) or the run's vertices after them.
    bool DetailMeshes() {
        if (h_.detailMeshCount < h_.offMeshBase)
            return Fail("has " + std::to_string(h_.detailMeshCount) + " detail meshes for " +
                        std::to_string(h_.offMeshBase) + " polygons");
        for (std::size_t i = 0; i < details_.size(); ++i) {
            const dtPolyDetail& d = details_[i];
            // Added in 64 bits because a 32-bit sum could wrap: a base of 4294967295 plus 2 would
            // become 1 and pass.
            if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h_.detailVertCount) ||
                std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h_.detailTriCount))
                return Fail("detail mesh " + std::to_string(i) + " reaches past the detail vertices or triangles");
            // Entries past the ground polygons have no ground polygon to supply corners, so only
            // their ranges are checked.
            if (static_cast<int>(i) >= h_.offMeshBase) continue;
            // A polygon with 4 corners and 2 extra detail vertices allows corner numbers 0 to 5.
            // Only the first three bytes of a triangle are corners, which is why k stops at 3
            // while the stride is 4.
            const int corners = polys_[i].vertCount + d.vertCount;
            for (std::size_t t = d.triBase; t < std::size_t{d.triBase} + d.triCount; ++t)
                for (int k = 0; k < 3; ++k)
                    if (detailTris_[t * 4 + k] >= corners)
                        return Fail("detail triangle " + std::to_string(t) + " names corner " +
                                    std::to_string(detailTris_[t * 4 + k]) + " of " + std::to_string(corners));
        }
        return true;
    }

    // A leaf names a polygon (i >= 0); an inner node (i < 0) skips -i nodes, at most to the tree's end.
    bool BoundingVolumes() {
        for (std::size_t k = 0; k < bvTree_.size(); ++k) {
            const int i = bvTree_[k].i;
            // A skip may land exactly on the end, which is where a traversal stops: in a tree of 7
            // nodes, node 3 may skip 4 but not 5. Widening before the subtraction keeps an extreme
            // negative i from overflowing.
            if (i >= 0 ? i >= h_.polyCount : static_cast<long long>(k) - i > h_.bvNodeCount)
                return Fail("bounding-volume node " + std::to_string(k) + " points past " +
                            (i >= 0 ? "the polygons" : "the tree"));
        }
        return true;
    }

    bool OffMeshConnections() {
        for (std::size_t c = 0; c < offMeshCons_.size(); ++c) {
            const dtOffMeshConnection& o = offMeshCons_[c];
            // The connection must refer to the part of the polygon array after the ground
            // polygons, where Polygons has checked for two-point connection polygons.
            if (o.poly < h_.offMeshBase || o.poly >= h_.polyCount)
                return Fail("off-mesh connection " + std::to_string(c) + " names polygon " +
                            std::to_string(o.poly) + ", not one of the connections'");
            // The six floats are the two end points of the connection, three coordinates each.
            if (!Finite(o.pos, 6) || !std::isfinite(o.rad) || o.rad < 0.0f)
                return Fail("off-mesh connection " + std::to_string(c) + " has a bad position or radius");
        }
        return true;
    }

    const NavTileSet::Tile& tile_;
    const int maxPolys_;
    std::string& why_;
    dtMeshHeader h_{};
    std::vector<float> verts_, detailVerts_;
    std::vector<dtPoly> polys_;
    std::vector<dtPolyDetail> details_;
    std::vector<unsigned char> detailTris_;
    std::vector<dtBVNode> bvTree_;
    std::vector<dtOffMeshConnection> offMeshCons_;
    long long innerEdges_ = 0, portals_ = 0;
};

}  // namespace

bool NavTileValidator::GridSound(const NavTileSet& set, std::string& why) {
    const float grid[] = {set.origin.x, set.origin.y, set.origin.z, set.tileWidth, set.tileDepth};
    // The sizes are compared as !(x > 0), so zero and negative values fail here too.
    if (!Finite(grid, 5) || !(set.tileWidth > 0.0f) || !(set.tileDepth > 0.0f)) {
        why = "its grid origin or tile size is not a finite number";
        return false;
    }
    // Detour allocates maxTiles tiles up front, and its references keep 10 bits of salt.
    if (!PowerOfTwo(set.maxTiles) || set.maxTiles > (1 << NavTileSet::kMaxTileBits) ||
        !PowerOfTwo(set.maxPolysPerTile) ||
        Log2(set.maxTiles) + Log2(set.maxPolysPerTile) > NavTileSet::kRefBits) {
        why = "its grid of " + std::to_string(set.maxTiles) + " tiles of " + std::to_string(set.maxPolysPerTile) +
              " polygons is impossible";
        return false;
    }
    return true;
}

bool NavTileValidator::TileSound(const NavTileSet::Tile& tile, int maxPolysPerTile, std::string& why) {
    return TileCheck(tile, maxPolysPerTile, why).Run();
}

}  // namespace engine
