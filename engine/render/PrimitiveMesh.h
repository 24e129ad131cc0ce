#pragma once
// PrimitiveMesh: the shapes scenes draw with (box, sphere, capsule, cylinder, plane), built on the CPU
// as indexed triangle lists. Sizes match the default colliders so a shape and its collider line up:
// box 1x1x1, sphere diameter 1, capsule and cylinder 2 high with radius 0.5 along Y, plane 10x10 on
// XZ facing +Y; all centred on the object's origin. Triangles wind counter-clockwise seen from outside.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane };

template <>
struct EnumNames<PrimitiveType> {
    static constexpr std::pair<PrimitiveType, const char*> kNames[] = {{PrimitiveType::Box, "box"},
                                                                       {PrimitiveType::Sphere, "sphere"},
                                                                       {PrimitiveType::Capsule, "capsule"},
                                                                       {PrimitiveType::Cylinder, "cylinder"},
                                                                       {PrimitiveType::Plane, "plane"}};
};

struct MeshVertex {
    Vector3 position;
    Vector3 normal;  // unit length
    float u = 0.0f, v = 0.0f;
};

struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    static PrimitiveMesh Build(PrimitiveType type);
    // With `segments` round the Y axis and `rings` pole to pole (an even number, at least 2) on the
    // round shapes: the coarse ones merged static dressing is drawn with.
    static PrimitiveMesh Build(PrimitiveType type, int segments, int rings);
};

}  // namespace engine
