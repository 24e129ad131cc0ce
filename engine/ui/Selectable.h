#pragma once
// Selectable: what the input widgets (Button, Slider, Scrollbar) share: whether they take input now.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

class Selectable : public Component {
  public:
    bool interactable = true;

    // Active in the hierarchy, enabled, interactable, and no enclosing CanvasGroup forbids it.
    bool IsInteractable() const;

    static void Reflect(TypeBuilder<Selectable>& t);

  protected:
    Selectable() = default;
};

}  // namespace engine
