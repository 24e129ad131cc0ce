// A navmesh cache file edited inside its tiles, with its checksum written anew so that only what the
// tiles hold is wrong. Detour follows a tile's indices without checking them (a corner past the vertex
// list, a neighbour past the polygons, a bounding-volume leaf past the polygons, no room for links) and
// sizes its tables from the grid's maxTiles, so each damage must be caught as the file is read: the mesh
// is rebuilt from the scene with one log line saying what was wrong, and the rebuilt mesh answers.
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "NavTestWorld.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/store/ScratchDir.h"

namespace fs = std::filesystem;

namespace nav_test {
namespace {

// Rounds a byte count up to the next multiple of four: 5 becomes 8, while 0 and 8 stay as they
// are. Parse steps by it and Bytes pads by it, so both agree on where each section starts.
std::size_t Pad4(std::size_t n) {
    return (n + 3) & ~static_cast<std::size_t>(3);
}

// One tile split into Detour's sections; Bytes() joins them with the counts the sections have.
struct TileParts {
    // Bytes() overwrites the section counts in here from the vectors, so a damage changes a count
    // by resizing its vector. Every other field goes back as it was read or as the damage set it;
    // offMeshBase, for one, is not derived again.
    dtMeshHeader h{};
    std::vector<float> verts;
    std::vector<dtPoly> polys;
    std::vector<dtLink> links;
    std::vector<dtPolyDetail> details;
    std::vector<float> detailVerts;
    std::vector<unsigned char> detailTris;
    std::vector<dtBVNode> bvTree;
    std::vector<dtOffMeshConnection> offMeshCons;

    template <class T>
    static void Take(const std::string& b, std::size_t& at, std::vector<T>& out, int count) {
        // Nothing here compares count with the bytes left in b, so the tile handed to Parse has to
        // be intact; damage is applied only after parsing.
        out.resize(static_cast<std::size_t>(count));
        if (!out.empty()) std::memcpy(out.data(), b.data() + at, out.size() * sizeof(T));
        at += Pad4(out.size() * sizeof(T));
    }
    template <class T>
    static void Put(std::string& b, const std::vector<T>& v) {
        if (!v.empty()) b.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
        // Padding the whole buffer equals padding this section alone, because the header and each
        // earlier section already ended on a multiple of four.
        b.resize(Pad4(b.size()), '\0');
    }
    static TileParts Parse(const std::string& b) {
        TileParts t;
        std::memcpy(&t.h, b.data(), sizeof t.h);
        // The order of the Take calls is the order of the sections in the bytes, and Bytes() must
        // Put them in the same order. Vertices count three floats each and detail triangles four
        // bytes each, hence the factors.
        std::size_t at = Pad4(sizeof t.h);
        Take(b, at, t.verts, t.h.vertCount * 3);
        Take(b, at, t.polys, t.h.polyCount);
        Take(b, at, t.links, t.h.maxLinkCount);
        Take(b, at, t.details, t.h.detailMeshCount);
        Take(b, at, t.detailVerts, t.h.detailVertCount * 3);
        Take(b, at, t.detailTris, t.h.detailTriCount * 4);
        Take(b, at, t.bvTree, t.h.bvNodeCount);
        Take(b, at, t.offMeshCons, t.h.offMeshConCount);
        EXPECT_EQ(at, b.size()) << "the tile layout as the test reads it";
        return t;
    }
    std::string Bytes() {
        h.vertCount = static_cast<int>(verts.size() / 3);
        h.polyCount = static_cast<int>(polys.size());
        h.maxLinkCount = static_cast<int>(links.size());
        h.detailMeshCount = static_cast<int>(details.size());
        h.detailVertCount = static_cast<int>(detailVerts.size() / 3);
        h.detailTriCount = static_cast<int>(detailTris.size() / 4);
        h.bvNodeCount = static_cast<int>(bvTree.size());
        h.offMeshConCount = static_cast<int>(offMeshCons.size());
        std::string b(reinterpret_cast<const char*>(&h), sizeof h);
        b.resize(Pad4(b.size()), '\0');
        Put(b, verts);
        Put(b, polys);
        Put(b, links);
        Put(b, details);
        Put(b, detailVerts);
        Put(b, detailTris);
        Put(b, bvTree);
        Put(b, offMeshCons);
        return b;
    }
};

// A cache file: its fixed header (magic, versions, key, origin, tile size), the grid, and the tiles.
struct CacheFile {
    // Comes to 44 bytes, so the grid's two ints start at offset 44. Write puts these bytes back
    // unchanged, which keeps the file's key and versions as the build wrote them.
    static constexpr std::size_t kFixed = 8 + 4 + 4 + 8 + 12 + 4 + 4;
    std::string fixed;
    int maxTiles = 0, maxPolysPerTile = 0;
    struct Tile {
        int x, z;
        TileParts parts;
    };
    std::vector<Tile> tiles;

    template <class T>
    static T Get(const std::string& b, std::size_t& at) {
        T v;
        // Copied bytewise because the offset need not be aligned for T; T has to be trivially
        // copyable.
        std::memcpy(&v, b.data() + at, sizeof v);
        at += sizeof v;
        return v;
    }
    template <class T>
    static void Add(std::string& b, const T& v) {
        b.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    static CacheFile Read(const fs::path& file) {
        const std::string b = storetest::ReadBytes(file);
        CacheFile c;
        c.fixed = b.substr(0, kFixed);
        std::size_t at = kFixed;
        c.maxTiles = Get<int>(b, at);
        c.maxPolysPerTile = Get<int>(b, at);
        const auto count = Get<std::uint32_t>(b, at);
        for (std::uint32_t i = 0; i < count; ++i) {
            Tile t{};
            t.x = Get<int>(b, at);
            t.z = Get<int>(b, at);
            const auto n = Get<std::uint32_t>(b, at);
            // The tile is cut out into its own string so that Parse's offsets, and their padding,
            // count from the tile's start and not from the file's.
            t.parts = TileParts::Parse(b.substr(at, n));
            at += n;
            c.tiles.push_back(std::move(t));
        }
        // The 8 bytes left over are the checksum, which is not kept because Write computes a new
        // one.
        EXPECT_EQ(at + 8, b.size()) << "the file layout as the test reads it";
        return c;
    }
    void Write(const fs::path& file) {
        std::string b = fixed;
        Add(b, maxTiles);
        Add(b, maxPolysPerTile);
        Add(b, static_cast<std::uint32_t>(tiles.size()));
        for (Tile& t : tiles) {
            // Built before anything of the tile is written, since its length goes ahead of the
            // data and a damage may have changed it, as clearing the links does.
            const std::string data = t.parts.Bytes();
            Add(b, t.x);
            Add(b, t.z);
            Add(b, static_cast<std::uint32_t>(data.size()));
            b += data;
        }
        // Has to come last: the sum covers everything appended so far, from the fixed header to
        // the last tile.
        Add(b, engine::NavMeshCache::Checksum(reinterpret_cast<const unsigned char*>(b.data()), b.size()));
        storetest::WriteBytes(file, b);
    }
    // Needs at least one tile, which the test asserts before it applies a damage.
    TileParts& first() { return tiles.front().parts; }
};

struct TileDamage {
    const char* name;
    std::function<void(CacheFile&)> apply;
    const char* why;  // in the log line
};

// GoogleTest finds this by argument-dependent lookup and shows the name for a failing parameter
// instead of the struct's raw bytes.
void PrintTo(const TileDamage& d, std::ostream* os) {
    *os << d.name;
}

// In Detour's tree a node with i >= 0 is a leaf holding a polygon index; a negative i marks an
// inner node and says how many nodes to skip when its box is missed.
int FirstBvNode(const TileParts& t, bool leaf) {
    for (std::size_t k = 0; k < t.bvTree.size(); ++k)
        if ((t.bvTree[k].i >= 0) == leaf) return static_cast<int>(k);
    ADD_FAILURE() << "no " << (leaf ? "leaf" : "inner node") << " in the tile's tree";
    return 0;
}

// Each row edits the parsed file and names text the log must then contain. Neighbour numbers are
// stored one higher than the polygon's index, with 0 for none, so in a tile of 12 polygons the
// stored 52 means polygon 51. Index 4 in the vertex floats is the second vertex's y.
const TileDamage kTileDamage[] = {
    // Detour allocated maxTiles tiles before checking its references: 223 GB.
    {"MaxTilesHuge", [](CacheFile& c) { c.maxTiles = INT_MAX; }, "tiles of"},
    {"MaxPolysBelowATile", [](CacheFile& c) { c.maxPolysPerTile = 1; }, "polygons, more than the 1"},
    {"CornerPastTheVertices", [](CacheFile& c) { c.first().polys[0].verts[1] = 0xffff; },
     "polygon 0 names vertex 65535"},
    {"SevenCorners", [](CacheFile& c) { c.first().polys[0].vertCount = 7; }, "polygon 0 has 7 corners"},
    {"NeighbourPastThePolygons",
     [](CacheFile& c) { c.first().polys[0].neis[0] = static_cast<unsigned short>(c.first().polys.size() + 40); },
     "polygon 0 names neighbour"},
    {"PortalToNoSide", [](CacheFile& c) { c.first().polys[0].neis[0] = DT_EXT_LINK | 0x42; },
     "polygon 0 has a portal to no side"},
    {"GroundPolygonMarkedOffMesh",
     [](CacheFile& c) { c.first().polys[0].setType(DT_POLYTYPE_OFFMESH_CONNECTION); },
     "polygon 0 is not a ground polygon"},
    // Detour wrote the free list's end at links[maxLinkCount - 1].
    {"NoRoomForLinks", [](CacheFile& c) { c.first().links.clear(); }, "has room for 0 links"},
    {"DetailMeshPastTheDetailVertices",
     [](CacheFile& c) {
         TileParts& t = c.first();
         // With 10 detail vertices the base becomes 10, one past the last valid index 9. The count
         // is raised to at least 1 because an empty range there would reach past nothing.
         t.details[0].vertBase = static_cast<unsigned int>(t.detailVerts.size() / 3);
         t.details[0].vertCount = std::max<unsigned char>(t.details[0].vertCount, 1);
     },
     "detail mesh 0 reaches past"},
    {"DetailTriangleCornerPastItsMesh",
     [](CacheFile& c) { c.first().detailTris[c.first().details[0].triBase * 4] = 200; }, "names corner 200"},
    {"BoundingVolumeLeafPastThePolygons",
     [](CacheFile& c) {
         TileParts& t = c.first();
         // The value stays non-negative, so the node is still read as a leaf: with 12 polygons it
         // names polygon 1012.
         t.bvTree[static_cast<std::size_t>(FirstBvNode(t, true))].i = static_cast<int>(t.polys.size()) + 1000;
     },
     "points past the polygons"},
    {"BoundingVolumeSkipPastTheTree",
     [](CacheFile& c) {
         TileParts& t = c.first();
         // Still negative, so still an inner node: in a tree of 7 nodes it becomes -12, a skip
         // that leaves the tree even from the first node.
         t.bvTree[static_cast<std::size_t>(FirstBvNode(t, false))].i = -static_cast<int>(t.bvTree.size()) - 5;
     },
     "points past the tree"},
    {"OffMeshConnectionPastThePolygons",
     [](CacheFile& c) {
         TileParts& t = c.first();
         // The last polygon is made a two-corner off-mesh one and offMeshBase is pointed at it, so
         // that the polygon fits the added connection and the number 60000 is what the check has
         // to object to.
         t.polys.back().setType(DT_POLYTYPE_OFFMESH_CONNECTION);
         t.polys.back().vertCount = 2;
         t.h.offMeshBase = static_cast<int>(t.polys.size()) - 1;
         dtOffMeshConnection con{};
         con.poly = 60000;
         t.offMeshCons.push_back(con);
     },
     "off-mesh connection 0 names polygon 60000"},
    {"VertexNotANumber", [](CacheFile& c) { c.first().verts[4] = std::nanf(""); }, "not a finite number"},
};

class NavCacheTileDamageTest : public NavTestWorld, public ::testing::WithParamInterface<TileDamage> {
  protected:
    void SetUp() override {
        NavTestWorld::SetUp();
        NavMeshSystem::SetCacheDirectory(scratch.Path());
    }
    // Called before each of the two builds and must lay out the same scene both times, so that the
    // second build looks for the file the first one wrote. The old world is destroyed before the
    // new one is constructed.
    void Street() {
        world.reset();
        world = std::make_unique<engine::World>();
        Floor("Ground", 0, 0, 30, 30);
        Box("Wall", {0, 1.5f, 0}, {20, 3, 1});
        Box("Block", {8, 1, -6}, {3, 2, 3});
    }
    storetest::ScratchDir scratch;
};

TEST_P(NavCacheTileDamageTest, IsCaughtAndTheMeshRebuilt) {
    Street();
    ASSERT_TRUE(nav().Build());
    ASSERT_EQ(nav().buildCount(), 1);
    fs::path file;
    // Keeps the last entry met, so it relies on the first build leaving a single file in the
    // scratch directory.
    for (const auto& e : fs::directory_iterator(scratch.Path())) file = e.path();
    CacheFile cache = CacheFile::Read(file);
    ASSERT_FALSE(cache.tiles.empty());
    GetParam().apply(cache);
    cache.Write(file);

    Street();
    // Set after the first build so that the counts below concern the second build's lines.
    logMark = engine::Log::LastSeq();
    ASSERT_TRUE(nav().Build());
    // The new world's count starts afresh, so 1 here is the second build's own work and not the
    // first one's carried over.
    EXPECT_EQ(nav().buildCount(), 1) << "rebuilt from the scene";
    EXPECT_FALSE(nav().lastBuildWasCached());
    EXPECT_EQ(LogLinesWith("navmesh: cache file"), 1) << LogText();
    EXPECT_EQ(LogLinesWith(GetParam().why), 1) << LogText();

    engine::NavMeshHit hit;
    EXPECT_TRUE(nav().SamplePosition({5, 0.5f, 5}, hit, 2.0f));
    engine::NavMeshPath path;
    // The ends lie on opposite sides of the wall, so a complete path shows that the rebuilt mesh
    // leads around it.
    EXPECT_TRUE(nav().CalculatePath({0, 0, -8}, {0, 0, 8}, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Damage, NavCacheTileDamageTest, ::testing::ValuesIn(kTileDamage),
                         [](const ::testing::TestParamInfo<TileDamage>& info) { return info.param.name; });

}  // namespace
}  // namespace nav_test
