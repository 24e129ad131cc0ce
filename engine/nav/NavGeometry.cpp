/*
 * Collects triangles and solid boxes in flat arrays and reduces them, together with the build
 * settings, to one 64-bit key. Adding only appends, with indices offset by the vertices already
 * present, so earlier triangles stay valid. The key follows the stored order: the same shapes
 * added in another order hash differently.
 */
#include "engine/nav/NavGeometry.h"

#include <cmath>
#include <cstring>

#include "engine/nav/NavBuildSettings.h"

namespace engine {

namespace {

// Bumped whenever the build pipeline changes what a given input produces, so old cache files miss.
constexpr std::uint64_t kBuildRevision = 3;

// Folds bytes into a running value, xor first and then multiply, so the order of the calls
// matters. Numbers go in as their raw memory bytes.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    void Float(float f) {
        if (f == 0.0f) f = 0.0f;  // -0 and +0 build the same mesh
        Bytes(&f, sizeof f);
    }
    void Int(std::int64_t i) { Bytes(&i, sizeof i); }
    void Vec(const Vector3& v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
};

}  // namespace

void NavGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    int base = static_cast<int>(vertices.size());
    // Corners are not shared with equal ones already stored. The order a, b, c is kept, as it
    // decides which way the surface faces.
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

void NavGeometry::AddBox(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
    Solid s;
    s.center = center;
    s.axes[0] = rotation * Vector3::right();
    s.axes[1] = rotation * Vector3::up();
    s.axes[2] = rotation * Vector3::forward();
    s.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    solids.push_back(s);

    const Vector3 ex = s.axes[0] * s.halfExtents.x, ey = s.axes[1] * s.halfExtents.y,
                  ez = s.axes[2] * s.halfExtents.z;
    int base = static_cast<int>(vertices.size());
    // Bits 0, 1 and 2 of i pick the sign along x, y and z: corner 5 (binary 101) lies at +x, -y,
    // +z.
    for (int i = 0; i < 8; ++i)
        vertices.push_back(center + ex * ((i & 1) ? 1.0f : -1.0f) + ey * ((i & 2) ? 1.0f : -1.0f) +
                           ez * ((i & 4) ? 1.0f : -1.0f));
    // Each face as a quad of corner bits; wound so its normal points away from the centre.
    static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                     {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        int q[4] = {base + f[0], base + f[1], base + f[2], base + f[3]};
        Vector3 faceCenter = (vertices[q[0]] + vertices[q[1]] + vertices[q[2]] + vertices[q[3]]) * 0.25f;
        Vector3 n = Vector3::Cross(vertices[q[1]] - vertices[q[0]], vertices[q[2]] - vertices[q[0]]);
        // Swapping the second and fourth corners reverses the winding but keeps the outline. On an
        // unrotated box the -x face {0, 2, 6, 4} gets a normal along +x, so it becomes {0, 4, 6,
        // 2}.
        if (Vector3::Dot(n, faceCenter - center) < 0.0f) std::swap(q[1], q[3]);
        triangles.insert(triangles.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
}

bool NavGeometry::Bounds(Vector3& min, Vector3& max) const {
    if (vertices.empty()) return false;
    // Starting from a real vertex, not from zero, keeps the origin out of the bounds.
    min = max = vertices.front();
    for (const Vector3& v : vertices) {
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
    return true;
}

std::uint64_t NavGeometry::Hash(const NavBuildSettings& s) const {
    Fnv f;
    f.Int(static_cast<std::int64_t>(kBuildRevision));
    // buildThreads is not hashed, so changing it alone keeps the key.
    for (float v : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight,
                    s.edgeMaxLength, s.edgeMaxError, s.regionMinSize, s.regionMergeSize,
                    s.detailSampleDistance, s.detailSampleMaxError})
        f.Float(v);
    f.Int(s.tileSize);
    // Each list is preceded by its length, so values cannot shift from one list into the next
    // unnoticed.
    f.Int(static_cast<std::int64_t>(vertices.size()));
    for (const Vector3& v : vertices) f.Vec(v);
    f.Int(static_cast<std::int64_t>(triangles.size()));
    for (int i : triangles) f.Int(i);
    f.Int(static_cast<std::int64_t>(solids.size()));
    for (const Solid& so : solids) {
        f.Vec(so.center);
        for (const Vector3& a : so.axes) f.Vec(a);
        f.Vec(so.halfExtents);
    }
    return f.h;
}

}  // namespace engine
