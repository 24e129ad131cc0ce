#pragma once
// MeshRenderer: draws one of the primitive shapes at its object's transform, in a flat colour or with a
// picture laid over it. `texture` is a PNG file relative to the data folder ("render/brick.png"); empty
// draws the colour alone, and a file that cannot be read is logged once and drawn as the colour.
// Renderers register with the world while enabled; the renderer walks MeshRenderer::All().
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

template <class T>
class TypeBuilder;

class MeshRenderer : public Component {
  public:
    PrimitiveType mesh = PrimitiveType::Box;
    Color color = Color::white();
    std::string texture;

    // Enabled renderers on active objects, in the order they were enabled.
    static std::vector<MeshRenderer*> All();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<MeshRenderer>& t);
};

}  // namespace engine
