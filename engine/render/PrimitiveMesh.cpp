/*
 * Generates vertices and triangle indices for the primitive shapes, centred on the origin. Build
 * cleans up the requested detail and picks a builder: flat faces come from Quad, round sides from
 * Revolve, which sweeps a profile around the Y axis, and cylinder ends from Disc. These helpers
 * append to the mesh they are given and offset their indices by the vertices already there, so a
 * shape can be put together from several calls. Triangles wind counter-clockwise seen from
 * outside.
 */
#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 12;     // pole to pole on a sphere (half of them per capsule cap)

// The detail of the round shapes being built (PrimitiveMesh::Build's arguments).
struct Detail {
    int segments = kSegments;
    int rings = kRings;
};
constexpr float kPi = std::numbers::pi_v<float>;

void Quad(PrimitiveMesh& m, Vector3 origin, Vector3 du, Vector3 dv, Vector3 normal) {
    // Edges +X and +Z cross to -Y, so for a face with normal +Y they are swapped. The texture's u
    // and v swap with them, since u always follows du.
    if (Vector3::Dot(Vector3::Cross(du, dv), normal) < 0) std::swap(du, dv);  // keep the front outside
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({origin, normal, 0, 0});
    m.vertices.push_back({origin + du, normal, 1, 0});
    m.vertices.push_back({origin + du + dv, normal, 1, 1});
    m.vertices.push_back({origin + dv, normal, 0, 1});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

PrimitiveMesh Box() {
    PrimitiveMesh m;
    // Half the edge length, making a cube of side 1.
    const float h = 0.5f;
    // Each face: a corner and two edges whose cross product points outwards.
    Quad(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});    // +X
    Quad(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});  // -X
    Quad(m, {-h, h, -h}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});    // +Y
    Quad(m, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});  // -Y
    Quad(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});    // +Z
    Quad(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});  // -Z
    return m;
}

// A surface of revolution about Y: `profile(i)` gives (radius, y, normal radial part, normal y) for
// rows i = 0..rows, bottom to top.
template <class Profile>
void Revolve(PrimitiveMesh& m, int rows, int segments, Profile profile) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i <= rows; ++i) {
        auto [r, y, nr, ny] = profile(i);
        // The first and last columns share a position but have u = 0 and u = 1. Reusing one vertex
        // would squeeze the whole texture backwards into the last segment. 24 segments thus need
        // 25 vertices per row.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / segments;
            const float c = std::cos(a), sn = std::sin(a);
            // Angle 0 faces +Z and grows towards +X, the direction the winding below depends on.
            m.vertices.push_back({{r * sn, y, r * c},
                                  {nr * sn, ny, nr * c},
                                  static_cast<float>(s) / segments,
                                  static_cast<float>(i) / static_cast<float>(rows)});
        }
    }
    const std::uint32_t stride = segments + 1;
    for (int i = 0; i < rows; ++i)
        for (int s = 0; s < segments; ++s) {
            // a is the lower corner of the cell and b the one above it in the next row. Where a
            // row has radius 0, as at a pole, one of the cell's two triangles collapses to no
            // area.
            const std::uint32_t a =
                base + static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + stride;
            m.indices.insert(m.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
}

struct Row {
    float r, y, nr, ny;
};

PrimitiveMesh Sphere(Detail d) {
    PrimitiveMesh m;
    Revolve(m, d.rings, d.segments, [d](int i) {
        // t is the latitude, from -90 to 90 degrees; with 12 rings, row 6 is the equator. On a
        // sphere the normal is just the position scaled to length 1.
        const float t = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(d.rings);
        return Row{0.5f * std::cos(t), 0.5f * std::sin(t), std::cos(t), std::sin(t)};
    });
    return m;
}

PrimitiveMesh Capsule(Detail d) {
    PrimitiveMesh m;
    // d.rings must be even, which Build ensures; each cap gets half of them.
    const int half = d.rings / 2;
    // Bottom cap rows 0..half, then the top cap rows half+1..2*half+1: the straight side is the band
    // between the two equators.
    Revolve(m, 2 * half + 1, d.segments, [half](int i) {
        const bool top = i > half;
        // The equator is emitted twice, once per cap. With 12 rings, rows 6 and 7 both get k = 6
        // and t = 0, but at y = -0.5 and y = 0.5. The caps add 0.5 at each end, for a total height
        // of 2.
        const int k = top ? i - 1 : i;
        const float t = -kPi / 2 + kPi * static_cast<float>(k) / (2 * half);
        const float centre = top ? 0.5f : -0.5f;
        return Row{0.5f * std::cos(t), centre + 0.5f * std::sin(t), std::cos(t), std::sin(t)};
    });
    return m;
}

void Disc(PrimitiveMesh& m, float y, float ny, int segments) {
    // The disc has its own rim vertices instead of sharing the side's, because its normals point
    // along Y and the side's point outwards.
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}, 0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / segments;
        m.vertices.push_back({{0.5f * std::sin(a), y, 0.5f * std::cos(a)},
                              {0, ny, 0},
                              0.5f + 0.5f * std::sin(a),
                              0.5f + 0.5f * std::cos(a)});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = centre + 1 + s;
        // The order is reversed for the lower disc so that its front faces down.
        if (ny > 0)
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        else
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
}

PrimitiveMesh Cylinder(Detail d) {
    PrimitiveMesh m;
    // Two rows are enough for a straight side; the normal is horizontal on both. The cylinder is 2
    // high with radius 0.5.
    Revolve(m, 1, d.segments, [](int i) { return Row{0.5f, i == 0 ? -1.0f : 1.0f, 1.0f, 0.0f}; });
    Disc(m, 1.0f, 1.0f, d.segments);
    Disc(m, -1.0f, -1.0f, d.segments);
    return m;
}

PrimitiveMesh Plane() {
    PrimitiveMesh m;
    // A 10 by 10 square in the XZ plane, with a front on the upper side only.
    Quad(m, {-5, 0, -5}, {0, 0, 10}, {10, 0, 0}, {0, 1, 0});
    return m;
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveType type) {
    return Build(type, kSegments, kRings);
}

PrimitiveMesh PrimitiveMesh::Build(PrimitiveType type, int segments, int rings) {
    // Fewer than 3 segments would enclose no volume. Rings are rounded down to an even number, at
    // least 2, so that the capsule can split them: 7 becomes 6, and 1 becomes 2.
    const Detail d{std::max(segments, 3), std::max(rings / 2 * 2, 2)};
    switch (type) {
        case PrimitiveType::Box:
            return Box();
        case PrimitiveType::Sphere:
            return Sphere(d);
        case PrimitiveType::Capsule:
            return Capsule(d);
        case PrimitiveType::Cylinder:
            return Cylinder(d);
        case PrimitiveType::Plane:
            return Plane();
    }
    // Reached only by a value outside the enumerators; it still yields a drawable mesh.
    return Box();
}

}  // namespace engine
