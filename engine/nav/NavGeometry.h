#pragma once
// NavGeometry: the static world the navigation mesh is built from, in world space. Triangles give the
// surfaces; solid boxes also fill their inside, so the floor under a building is not taken for a room.
#include <cstdint>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

struct NavBuildSettings;

struct NavGeometry {
    struct Solid {
        Vector3 center;       // world position of the box centre
        Vector3 axes[3];      // unit local x, y, z axes in world space
        Vector3 halfExtents;  // m, along each axis
    };

    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices each; (b - a) x (c - a) points out of the surface
    std::vector<Solid> solids;

    // A solid box: its 12 faces and its inside. `halfExtents` in metres along the rotated axes.
    void AddBox(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
    // A one-sided surface triangle (walkable when it faces up and is not too steep).
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);

    bool empty() const { return triangles.empty(); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // Axis-aligned bounds of every vertex; false when there is none.
    bool Bounds(Vector3& min, Vector3& max) const;
    // Identifies the geometry and the settings together: the navmesh cache key.
    std::uint64_t Hash(const NavBuildSettings& settings) const;
};

}  // namespace engine
