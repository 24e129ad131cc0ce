#pragma once
// StaticBatch: everything under its object that never moves, merged into one mesh per picture so the
// renderer draws a street's dressing in a few calls instead of one per shape. At Start it takes every
// opaque MeshRenderer in its object's subtree whose object, and every object between it and the batch's
// own, carries nothing but MeshRenderers, colliders and batches: an object with a body or a script may
// move, so it and everything under it is drawn on its own as before. The merged vertices are in world
// space, baked at build time: a merged object must not be moved afterwards. When a merged renderer is
// disabled, destroyed or its object deactivated the batch builds itself again without it (and with it
// when it comes back); the renderer asks through Prepare() each frame. The meshes are cut by picture, by
// what they hold and by squares of the ground, each with its bounds, so a camera skips the squares it
// cannot see:
//  - props: the pieces of a small thing (an object under the batch whose shapes all fit in kPropSize:
//    a lamp, a tree, a bench, a parked car) by kPropCell squares of where the thing stands, drawn no
//    farther than kPropDistance; round shapes in them with kPropSegments and kPropRings;
//  - wide shapes (longer than kCell: the ground, a street) in one mesh per picture;
//  - the rest (buildings and what stands on them) by kCell squares of each shape's position, drawn as
//    far as the camera sees, round shapes with kSegments and kRings.
// A software renderer pays for every vertex in view: the props are most of them, and far away they
// are a few pixels each under the fog.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class MeshRenderer;
template <class T>
class TypeBuilder;

struct BatchVertex {
    Vector3 position;  // world space
    Vector3 normal;    // world space, unit length
    float u = 0.0f, v = 0.0f;
    Color color;           // the source renderer's colour
    float pattern = 0.0f;  // the source renderer's SurfacePattern as a number
};

struct BatchMesh {
    std::string texture;        // "" for colour alone
    bool patterned = false;     // some source renderer paints a SurfacePattern
    bool props = false;         // small things only (see above)
    bool wide = false;          // shapes longer than kCell only
    float drawDistance = 0.0f;  // m from the camera to its bounds beyond which it is not drawn; 0: no limit
    int cellX = 0, cellZ = 0;
    Vector3 min, max;  // bounds, world space
    std::vector<BatchVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

class StaticBatch : public Component {
  public:
    static constexpr float kCell = 48.0f;  // m
    static constexpr int kSegments = 8;
    static constexpr int kRings = 6;
    static constexpr float kPropSize = 6.0f;       // m: the largest side of a small thing's bounds
    static constexpr float kPropCell = 24.0f;      // m
    static constexpr float kPropDistance = 85.0f;  // m
    static constexpr int kPropSegments = 6;
    static constexpr int kPropRings = 4;

    // Enabled batches on active objects, in the order they were enabled.
    static std::vector<StaticBatch*> All();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Builds (again) when never built or when a merged renderer came or went; true if it did.
    bool Prepare();
    // Merges now from the current subtree (shapes added since the last build included).
    void Build();

    const std::vector<BatchMesh>& meshes() const { return meshes_; }
    // Renderers merged in the current meshes.
    int mergedCount() const { return static_cast<int>(merged_.size()); }
    // Changes whenever the meshes do; `id` is unique among all batches ever made.
    std::uint64_t id() const { return id_; }
    int revision() const { return revision_; }

    static void Reflect(TypeBuilder<StaticBatch>& t);

  private:
    void Release();
    std::vector<BatchMesh> meshes_;
    std::vector<Ref<MeshRenderer>> candidates_;  // eligible at the last build, drawn or not
    std::vector<Ref<MeshRenderer>> merged_;      // drawn by the batch now
    std::uint64_t id_ = 0;
    int revision_ = 0;
    bool built_ = false;
};

}  // namespace engine
