#pragma once
// How the navigation mesh is voxelised: the agent it is built for and the grid resolution. The defaults
// suit human-size characters in the city (0.4 m radius, 1.8 m tall, kerbs and stairs up to 0.4 m).
namespace engine {

struct NavBuildSettings {
    float agentRadius = 0.4f;           // m: walls are kept this far from the walkable surface's edge
    float agentHeight = 1.8f;           // m: the clearance a surface needs under anything above it
    float agentMaxClimb = 0.4f;         // m: steps up to this height are walked over
    float agentMaxSlope = 45.0f;        // degrees: steeper surfaces are not walkable
    float cellSize = 0.3f;              // m: horizontal voxel size; smaller is finer and slower
    float cellHeight = 0.2f;            // m: vertical voxel size
    int tileSize = 128;                 // cells along each side of a tile (128 x 0.3 m = 38.4 m)
    float edgeMaxLength = 12.0f;        // m: longest polygon edge along a wall
    float edgeMaxError = 1.3f;          // cells: how far a simplified wall may stray from the voxel outline
    float regionMinSize = 8.0f;         // cells (side of a square): smaller isolated patches are dropped
    float regionMergeSize = 20.0f;      // cells (side of a square): smaller regions merge into neighbours
    float detailSampleDistance = 6.0f;  // cells: height detail sampling step
    float detailSampleMaxError = 1.0f;  // cell heights: allowed height error of the detail mesh
    int buildThreads = 0;               // worker threads for tile builds; 0 = one per core
};

}  // namespace engine
