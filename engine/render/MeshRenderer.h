#pragma once
// MeshRenderer: draws one of the primitive shapes at its object's transform, in a flat colour or with a
// picture laid over it. `texture` is a PNG file relative to the data folder ("render/brick.png"); empty
// draws the colour alone, and a file that cannot be read is logged once and drawn as the colour.
// `pattern` paints a surface in the shader: "windows" lays rows of windows over every wall face by its
// world position (floors 3.2 m, bays 2.6 m, a few lit), "blob" a soft round shadow fading out from the
// middle of each face (a flat plane or box under a character). Renderers register with the world while
// enabled; the renderer walks MeshRenderer::All() and skips those a StaticBatch draws.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class SurfacePattern { None, Windows, Blob };

template <>
struct EnumNames<SurfacePattern> {
    static constexpr std::pair<SurfacePattern, const char*> kNames[] = {
        {SurfacePattern::None, "none"}, {SurfacePattern::Windows, "windows"}, {SurfacePattern::Blob, "blob"}};
};

class MeshRenderer : public Component {
  public:
    PrimitiveType mesh = PrimitiveType::Box;
    Color color = Color::white();
    std::string texture;
    SurfacePattern pattern = SurfacePattern::None;
    // Light, not a surface (a beam, a glow): drawn in its own colour with no shading nor fog, after
    // everything solid and the sky, writing no depth, in the order the renderers were enabled.
    bool emissive = false;

    // Drawn as part of a StaticBatch's merged mesh, not on its own.
    bool batched() const { return batched_; }

    // Enabled renderers on active objects, in the order they were enabled.
    static std::vector<MeshRenderer*> All();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<MeshRenderer>& t);

  private:
    friend class StaticBatch;
    bool batched_ = false;
};

}  // namespace engine
