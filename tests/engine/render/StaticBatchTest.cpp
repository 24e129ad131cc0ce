// The static batch: which shapes it merges (only those nothing can move, opaque ones), that the merged
// mesh has each part's vertices where the part's transform puts them, that it follows shapes switched
// off and on, and, on the real rescue city, that nothing that moves ends up baked into it.
#include "engine/render/StaticBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderTypes.h"
#include "game/common/GameTypes.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::StaticBatch;
using engine::Vector3;

class StaticBatchTest : public testing_support::WorldFixture {
  protected:
    // Street
    //   Kerb         box, scaled and turned, 8 m long  merged
    //   Wall         collider + a ball child, small    merged (a collider alone never moves), a prop
    //     Visual
    //   Sign         textured box                      merged, in a mesh of its own (a prop)
    //   Glass        see-through box                   drawn on its own (keeps its draw order)
    //   Cart         Rigidbody                         moves: neither it nor its child is merged
    //     Wheel
    void SetUp() override {
        WorldFixture::SetUp();
        street = world->CreateGameObject("Street");
        kerb = Shape("Kerb", street->transform(), PrimitiveType::Box);
        kerb->gameObject()->transform()->SetLocalPosition({10, 0.5f, 4});
        kerb->gameObject()->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
        kerb->gameObject()->transform()->SetLocalScale({2, 1, 8});
        GameObject* wall = world->CreateGameObject("Wall", street->transform());
        wall->AddComponent<engine::BoxCollider>();
        wall->transform()->SetLocalPosition({0, 3, 20});
        wallVisual = Shape("Visual", wall->transform(), PrimitiveType::Sphere);
        sign = Shape("Sign", street->transform(), PrimitiveType::Box);
        sign->texture = "render/sign.png";
        glass = Shape("Glass", street->transform(), PrimitiveType::Box);
        glass->color.a = 0.5f;
        GameObject* cart = world->CreateGameObject("Cart", street->transform());
        cart->AddComponent<engine::Rigidbody>()->isKinematic = true;
        wheel = Shape("Wheel", cart->transform(), PrimitiveType::Cylinder);
        batch = street->AddComponent<StaticBatch>();
        world->Frame(1.0f / 60.0f);
    }
    MeshRenderer* Shape(const char* name, engine::Transform* parent, PrimitiveType mesh) {
        auto* r = world->CreateGameObject(name, parent)->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        return r;
    }
    const engine::BatchMesh* Mesh(const std::string& texture, bool props = false) {
        for (const engine::BatchMesh& m : batch->meshes())
            if (m.texture == texture && m.props == props) return &m;
        return nullptr;
    }
    // The batch merges round shapes coarser than they are drawn alone, and the props' coarser still.
    static engine::PrimitiveMesh Coarse(PrimitiveType t, bool prop = false) {
        return prop ? engine::PrimitiveMesh::Build(t, StaticBatch::kPropSegments, StaticBatch::kPropRings)
                    : engine::PrimitiveMesh::Build(t, StaticBatch::kSegments, StaticBatch::kRings);
    }
    std::size_t Vertices(PrimitiveType t, bool prop = false) { return Coarse(t, prop).vertices.size(); }

    GameObject* street = nullptr;
    MeshRenderer *kerb = nullptr, *wallVisual = nullptr, *sign = nullptr, *glass = nullptr, *wheel = nullptr;
    StaticBatch* batch = nullptr;
};

TEST_F(StaticBatchTest, MergesOnlyOpaqueShapesThatNothingCanMove) {
    const std::vector<std::pair<MeshRenderer*, bool>> cases = {
        {kerb, true}, {wallVisual, true}, {sign, true}, {glass, false}, {wheel, false}};
    for (const auto& [r, merged] : cases) EXPECT_EQ(r->batched(), merged) << r->gameObject()->name();
    EXPECT_EQ(batch->mergedCount(), 3);
    ASSERT_EQ(batch->meshes().size(), 3u) << "one mesh per picture and kind (all in one ground square)";
    ASSERT_NE(Mesh(""), nullptr);
    ASSERT_NE(Mesh("", true), nullptr);
    ASSERT_NE(Mesh("render/sign.png", true), nullptr);
    EXPECT_EQ(Mesh("")->vertices.size(), Vertices(PrimitiveType::Box));
    EXPECT_EQ(Mesh("", true)->vertices.size(), Vertices(PrimitiveType::Sphere, true));
    EXPECT_EQ(Mesh("render/sign.png", true)->vertices.size(), Vertices(PrimitiveType::Box, true));
}

TEST_F(StaticBatchTest, MergedVerticesLieWhereEachPartsTransformPutsThem) {
    const engine::BatchMesh& m = *Mesh("");
    // The kerb's box: 2 x 1 x 8 turned a quarter about y, so 8 m along x and 2 m along z.
    const std::size_t n = Vertices(PrimitiveType::Box);
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 p = m.vertices[i].position;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        EXPECT_NEAR(m.vertices[i].normal.magnitude(), 1.0f, 1e-4f);
    }
    EXPECT_NEAR(lo.x, 6.0f, 1e-3f);
    EXPECT_NEAR(hi.x, 14.0f, 1e-3f);
    EXPECT_NEAR(lo.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hi.y, 1.0f, 1e-3f);
    EXPECT_NEAR(lo.z, 3.0f, 1e-3f);
    EXPECT_NEAR(hi.z, 5.0f, 1e-3f);
    EXPECT_EQ(m.indices.size(), Coarse(PrimitiveType::Box).indices.size());
    EXPECT_NEAR(m.min.x, 6.0f, 1e-3f);
    EXPECT_NEAR(m.max.x, 14.0f, 1e-3f);
    // The wall's sphere in the props' mesh, round its object at (0, 3, 20), drawn near the camera only.
    const engine::BatchMesh& props = *Mesh("", true);
    for (const engine::BatchVertex& v : props.vertices)
        EXPECT_NEAR((v.position - Vector3{0, 3, 20}).magnitude(), 0.5f, 1e-3f);
    for (std::uint32_t k : props.indices) ASSERT_LT(k, props.vertices.size());
    EXPECT_EQ(props.indices.size(), Coarse(PrimitiveType::Sphere, true).indices.size());
    EXPECT_NEAR(props.max.z, 20.5f, 1e-3f);
    EXPECT_FLOAT_EQ(props.drawDistance, StaticBatch::kPropDistance);
    EXPECT_FLOAT_EQ(m.drawDistance, 0.0f) << "the rest is drawn as far as the camera sees";
}

TEST_F(StaticBatchTest, ShapesInOtherGroundSquaresGoToMeshesOfTheirOwn) {
    // One square east of the kerb's (48 m squares): its own mesh, with its own bounds.
    MeshRenderer* far = Shape("Far", street->transform(), PrimitiveType::Box);
    far->gameObject()->transform()->SetLocalPosition({60, 0.5f, 4});
    far->gameObject()->transform()->SetLocalScale({1, 1, 10});
    batch->Build();
    ASSERT_EQ(batch->meshes().size(), 4u);
    int found = 0;
    for (const engine::BatchMesh& m : batch->meshes()) {
        if (m.cellX != 1 || m.props) continue;
        ++found;
        EXPECT_EQ(m.vertices.size(), Vertices(PrimitiveType::Box));
        EXPECT_NEAR(m.min.x, 59.5f, 1e-3f);
        EXPECT_NEAR(m.max.x, 60.5f, 1e-3f);
    }
    EXPECT_EQ(found, 1);
}

TEST_F(StaticBatchTest, AMirroredShapeKeepsItsOutsideInFront) {
    kerb->gameObject()->transform()->SetLocalScale({-2, 1, 8});
    batch->Build();
    const engine::BatchMesh& m = *Mesh("");
    for (std::size_t i = 0; i < Coarse(PrimitiveType::Box).indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(Vector3::Dot(face, a.normal), 0.0f) << "triangle " << i / 3;
    }
}

TEST_F(StaticBatchTest, FollowsShapesSwitchedOffAndOnAndLetsThemAllGoWhenDisabled) {
    const int revision = batch->revision();
    EXPECT_FALSE(batch->Prepare()) << "nothing changed";
    EXPECT_EQ(batch->revision(), revision);

    wallVisual->gameObject()->transform()->parent()->gameObject()->SetActive(false);
    EXPECT_TRUE(batch->Prepare());
    EXPECT_EQ(batch->mergedCount(), 2);
    EXPECT_EQ(Mesh("")->vertices.size(), Vertices(PrimitiveType::Box)) << "the wall's sphere is gone";

    wallVisual->gameObject()->transform()->parent()->gameObject()->SetActive(true);
    EXPECT_TRUE(batch->Prepare());
    EXPECT_EQ(batch->mergedCount(), 3);
    EXPECT_TRUE(wallVisual->batched());

    sign->enabled = false;
    EXPECT_TRUE(batch->Prepare());
    EXPECT_EQ(Mesh("render/sign.png"), nullptr);

    batch->enabled = false;
    for (MeshRenderer* r : {kerb, wallVisual}) EXPECT_FALSE(r->batched()) << r->gameObject()->name();
    EXPECT_TRUE(batch->meshes().empty());
    batch->enabled = true;
    EXPECT_TRUE(kerb->batched());

    world->Destroy(kerb->gameObject());
    world->Frame(1.0f / 60.0f);
    EXPECT_TRUE(batch->Prepare());
    EXPECT_EQ(batch->mergedCount(), 1);
}

class StaticBatchCityTest : public testing_support::WorldFixture {};

TEST_F(StaticBatchCityTest, TheRescueCityMergesItsStreetsButNothingThatMoves) {
    RegisterGameTypes();
    engine::SceneLoader::Install(*world, HEROCITY_TEST_DATA_ROOT);
    std::string error;
    ASSERT_TRUE(world->LoadSceneFile("scenes/rescue.json", -1, &error)) << error;
    world->Frame(1.0f / 60.0f);
    const std::vector<StaticBatch*> batches = StaticBatch::All();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0]->gameObject()->name(), "City");
    // A few meshes for the thousands of shapes the city is drawn with: at most one a 24 m square for
    // the props, one a 48 m square for the rest and a few wide ones (the city is 250 x 230 m).
    EXPECT_LE(batches[0]->meshes().size(), 11u * 11u + 6u * 6u + 4u);
    // The street furniture in compact prop meshes drawn near the camera only; the ground and the
    // streets in wide ones drawn at any distance; the buildings in neither.
    bool groundWide = false;
    int props = 0;
    for (const engine::BatchMesh& m : batches[0]->meshes()) {
        const float across = std::max(m.max.x - m.min.x, m.max.z - m.min.z);
        if (m.props) {
            ++props;
            EXPECT_LE(across, StaticBatch::kPropCell + StaticBatch::kPropSize) << "a prop mesh spread wide";
            EXPECT_GT(m.drawDistance, 0.0f);
        } else {
            EXPECT_EQ(m.drawDistance, 0.0f);
        }
        if (m.wide && across > 200.0f) groundWide = true;
        if (!m.wide) {
            EXPECT_LE(across, 2.0f * StaticBatch::kCell) << "a mesh that no square's view can skip";
        }
    }
    EXPECT_TRUE(groundWide);
    EXPECT_GT(props, 20);
    auto inProps = [&](const Vector3& p) {
        for (const engine::BatchMesh& m : batches[0]->meshes())
            if (m.props && p.x >= m.min.x && p.x <= m.max.x && p.z >= m.min.z && p.z <= m.max.z &&
                p.y >= m.min.y && p.y <= m.max.y)
                return true;
        return false;
    };
    for (const char* thing : {"City/Dressing/Lamps/Lamp1/Pole", "City/Dressing/Trees/Tree1/Crown",
                              "City/Dressing/ParkedCars/ParkedCar1/Chassis"}) {
        GameObject* go = world->FindByPath(thing);
        ASSERT_NE(go, nullptr) << thing;
        EXPECT_TRUE(inProps(go->transform()->position())) << thing << " is a prop";
    }
    int merged = 0, alone = 0;
    for (MeshRenderer* r : MeshRenderer::All()) {
        (r->batched() ? merged : alone) += 1;
        if (!r->batched()) continue;
        for (engine::Transform* t = r->gameObject()->transform(); t; t = t->parent())
            for (const auto& c : t->gameObject()->components()) {
                const std::string type = c->TypeName();
                EXPECT_TRUE(type == "Transform" || type == "MeshRenderer" || type == "BoxCollider" ||
                            type == "StaticBatch")
                    << r->gameObject()->Path() << " is merged under a " << type;
            }
    }
    EXPECT_EQ(merged, batches[0]->mergedCount());
    EXPECT_GT(merged, 10 * alone) << "most of what is drawn is merged";
    for (const char* moving : {"City/Dressing/Pedestrians/Pedestrian1/Figure/Torso",
                               "City/Dressing/Pedestrians/Pedestrian1/Figure/BlobShadow"}) {
        GameObject* go = world->FindByPath(moving);
        ASSERT_NE(go, nullptr) << moving;
        EXPECT_FALSE(go->GetComponent<MeshRenderer>()->batched()) << moving;
    }
}

}  // namespace
