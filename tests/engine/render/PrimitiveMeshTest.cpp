// The primitive shapes: closed, outward-facing, sized like the default colliders; and MeshRenderer
// as scene data sets it (the window tests' fixture scene).
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/MeshRenderer.h"
#include "support/WorldFixture.h"

namespace {

using engine::PrimitiveMesh;
using engine::PrimitiveType;
using engine::Vector3;

// Tests the built-in shapes as geometry and the component that draws them as scene data. Each
// Shape value pairs a type with the bounds its mesh must fill, and the parameterised test builds
// that mesh and checks its vertices, then its triangles. A separate fixture loads a scene and
// checks which renderers are listed, before and after some are switched off.
struct Shape {
    PrimitiveType type;
    Vector3 min, max;  // bounds
};

// Runs its test once for each Shape in the list at the instantiation below; a new primitive is
// covered by adding its type and bounds there.
class PrimitiveMeshTest : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveMeshTest, TrianglesFaceOutwardWithUnitNormalsInsideTheColliderBounds) {
    const PrimitiveMesh m = PrimitiveMesh::Build(GetParam().type);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Starts inside out, so the first vertex replaces both corners.
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const auto& v : m.vertices) {
        EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    const Shape& s = GetParam();
    EXPECT_NEAR(lo.x, s.min.x, 1e-4f);
    EXPECT_NEAR(lo.y, s.min.y, 1e-4f);
    EXPECT_NEAR(lo.z, s.min.z, 1e-4f);
    EXPECT_NEAR(hi.x, s.max.x, 1e-4f);
    EXPECT_NEAR(hi.y, s.max.y, 1e-4f);
    EXPECT_NEAR(hi.z, s.max.z, 1e-4f);
    int degenerate = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        // These stop the test rather than only reporting, because the indices are used to read the
        // vertices just below.
        ASSERT_LT(m.indices[i], m.vertices.size());
        ASSERT_LT(m.indices[i + 1], m.vertices.size());
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        // The cross product of two edges points to the side the winding faces, and its length is
        // twice the triangle's area, so a near-zero length means a collapsed triangle with no
        // usable direction.
        const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        if (face.magnitude() < 1e-7f) {  // the pole rows of a sphere close to a point
            ++degenerate;
            continue;
        }
        // The winding's normal agrees with the shading normals: the front is outside.
        const Vector3 shading = a.normal + b.normal + c.normal;
        // Summing the three normals lets smooth shapes pass, where each corner's normal leans a
        // little away from the flat face. A positive dot product means the two directions are less
        // than 90 degrees apart.
        EXPECT_GT(Vector3::Dot(face, shading), 0.0f) << "triangle " << i / 3;
    }
    // Collapsed triangles are skipped above, so this limits them to a quarter of the mesh;
    // otherwise a badly broken shape could pass with hardly a triangle checked.
    EXPECT_LE(degenerate * 4, static_cast<int>(m.indices.size() / 3));
}

// Box and sphere are 1 m across, capsule and cylinder 1 m wide and 2 m tall, and the plane is 10 m
// by 10 m with no thickness, so its lowest and highest y are both 0.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshTest,
    ::testing::Values(Shape{PrimitiveType::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      Shape{PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      Shape{PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      Shape{PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      Shape{PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}}));

class MeshRendererTest : public testing_support::WorldFixture {};

TEST_F(MeshRendererTest, SceneDataSetsShapeAndColourAndOnlyEnabledRenderersAreListed) {
    const std::filesystem::path root =
        std::filesystem::path(HEROCITY_TEST_FIXTURES) / ".." / "window" / "data";
    engine::SceneLoader::Install(*world, root);
    std::string error;
    ASSERT_TRUE(world->LoadSceneFile("scenes/panel.json", -1, &error)) << error;
    world->Frame(1.0f / 60.0f);
    std::vector<std::string> names;
    for (engine::MeshRenderer* r : engine::MeshRenderer::All()) names.push_back(r->gameObject()->name());
    // The wall has a collider and no renderer: nothing is drawn for it.
    EXPECT_EQ(names, (std::vector<std::string>{"Ground", "Crate", "Pillar"}));
    engine::MeshRenderer* pillar = world->FindByPath("Pillar")->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(pillar->mesh, PrimitiveType::Cylinder);
    EXPECT_FLOAT_EQ(pillar->color.b, 0.2f);

    pillar->enabled = false;
    // One renderer is switched off by its own flag and the other through its object; after a
    // frame, both must be gone from the list.
    world->FindByPath("Ground")->SetActive(false);
    world->Frame(1.0f / 60.0f);
    names.clear();
    for (engine::MeshRenderer* r : engine::MeshRenderer::All()) names.push_back(r->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Crate"}));
}

}  // namespace
