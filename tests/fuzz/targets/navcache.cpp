// A navigation-cache file through NavMeshCache::Read and, when it reads, NavMeshData::Create and a few
// queries over the mesh, as NavMeshSystem uses a cached mesh. The input is the file's body: the target
// adds the magic number in front and the checksum behind (the reader's first two checks, which random
// bytes would never pass), and asks for the key the body itself names, so the fuzzer works on what
// comes after them. collect-seeds.sh strips real cache files down to that body.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshData.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr char kMagic[8] = {'H', 'C', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::size_t kKeyOffset = 8;  // after the file version and Detour's version, both 32-bit

// The cache's own checksum (64-bit FNV-1a over everything before it).
std::uint64_t Checksum(const std::vector<unsigned char>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

void Query(engine::NavMeshData& mesh, const engine::NavTileSet& tiles) {
    const engine::Vector3 extents(tiles.tileWidth, 50.0f, tiles.tileDepth);
    const engine::Vector3 a = tiles.origin;
    const engine::Vector3 b(tiles.origin.x + tiles.tileWidth * 2.5f, tiles.origin.y,
                            tiles.origin.z + tiles.tileDepth * 2.5f);
    dtPolyRef ra = 0, rb = 0;
    engine::Vector3 na, nb, hit, moved;
    mesh.FindNearest(a, extents, ra, na);
    mesh.FindNearest(b, extents, rb, nb);
    std::vector<engine::Vector3> corners;
    mesh.FindPath(ra, na, rb, nb, corners);
    float distance = 0.0f;
    if (ra) {
        mesh.Raycast(ra, na, nb, hit, distance);
        mesh.MoveAlongSurface(ra, na, nb, moved);
    }
}

void Run(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> bytes(kMagic, kMagic + sizeof kMagic);
    bytes.insert(bytes.end(), data, data + size);
    const std::uint64_t sum = Checksum(bytes);
    const auto* s = reinterpret_cast<const unsigned char*>(&sum);
    bytes.insert(bytes.end(), s, s + sizeof sum);
    std::uint64_t key = 0;
    if (size >= kKeyOffset + sizeof key) std::memcpy(&key, data + kKeyOffset, sizeof key);
    const std::filesystem::path file = fuzz::FuzzScratch::Write(
        "navcache/navmesh.bin", bytes.data(), bytes.size());

    engine::NavTileSet tiles;
    std::string why;
    if (engine::NavMeshCache::Read(file, key, tiles, why) != engine::NavMeshCache::ReadResult::Loaded) return;
    std::string error;
    std::unique_ptr<engine::NavMeshData> mesh = engine::NavMeshData::Create(tiles, error);
    if (mesh) Query(*mesh, tiles);
}

const bool added = fuzz::FuzzTarget::Add("navcache", &Run);

}  // namespace
