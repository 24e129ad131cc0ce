#pragma once
// NavMeshBuilder (navigation internals): voxelises NavGeometry with Recast, tile by tile on worker
// threads, into Detour tile data. The output depends only on the geometry and the settings, never on
// the thread count.
#include <string>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavTileSet.h"

namespace engine {

class NavMeshBuilder {
  public:
    // False with `error` one line on bad settings or a world too large for the tile grid. Empty geometry,
    // or geometry with nothing walkable, gives a tile set with no tiles.
    static bool Build(const NavGeometry& geometry, const NavBuildSettings& settings, NavTileSet& out,
                      std::string& error);
};

}  // namespace engine
