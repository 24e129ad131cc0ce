#pragma once
// NavTileValidator (navigation internals): checks a navigation mesh read from disk before Detour sees
// it. Detour trusts its tiles: it lays a tile out in memory from the header's counts and follows every
// vertex, neighbour, detail and bounding-volume index without a bounds check, and sizes its tables from
// the grid's maxTiles. A cache file is outside input (any byte can change and the checksum be redone),
// so every count and index is checked against the tile that holds it. Included by engine/nav .cpp only.
#include <string>

#include "engine/nav/NavTileSet.h"

namespace engine {

class NavTileValidator {
  public:
    // The grid: a finite origin and tile size, maxTiles and maxPolysPerTile powers of two that fit
    // Detour's polygon references together. False with `why` set (one phrase, for a log line).
    static bool GridSound(const NavTileSet& set, std::string& why);
    // One tile: the layout dtCreateNavMeshData writes (header, vertices, polygons, links, detail meshes,
    // detail vertices, detail triangles, bounding-volume tree, off-mesh connections, each padded to 4
    // bytes) filling exactly its bytes, at grid place (x, z), and every index inside it in range.
    static bool TileSound(const NavTileSet::Tile& tile, int maxPolysPerTile, std::string& why);
};

}  // namespace engine
