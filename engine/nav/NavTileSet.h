#pragma once
// NavTileSet (navigation internals): a built navigation mesh as Detour tile blobs plus the grid they
// sit on. The builder makes one, the cache stores and reads one, NavMeshData turns one into a live mesh.
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

struct NavTileSet {
    // Detour's 32-bit polygon references split 22 bits between tile index and polygon index (the other
    // 10 are its salt); a grid holds up to 2^14 tiles.
    static constexpr int kRefBits = 22;
    static constexpr int kMaxTileBits = 14;

    struct Tile {
        int x = 0, z = 0;                 // tile column and row on the grid
        std::vector<unsigned char> data;  // Detour tile data, as dtCreateNavMeshData wrote it
    };
    Vector3 origin;          // world position of the grid's minimum corner
    float tileWidth = 0.0f;  // m along x
    float tileDepth = 0.0f;  // m along z
    int maxTiles = 0;
    int maxPolysPerTile = 0;
    std::vector<Tile> tiles;  // only tiles that have polygons, row by row
};

}  // namespace engine
