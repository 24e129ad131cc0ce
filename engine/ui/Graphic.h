#pragma once
// Graphic: what Text and Image share: a colour, and whether the pointer can hit it.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    // The colour to draw: `color` with its alpha multiplied by the enclosing CanvasGroups'.
    Color DrawColor() const;

    static void Reflect(TypeBuilder<Graphic>& t);

  protected:
    Graphic() = default;
};

}  // namespace engine
