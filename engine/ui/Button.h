#pragma once
// Button: a press fires its onClick bindings in order.
#include "engine/core/List.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/MethodBinding.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable {
  public:
    List<MethodBinding> onClick;

    // A press (the pointer, a key, the console's `click`): fires every binding when the button is
    // interactable (see Selectable::IsInteractable) and returns whether it did.
    bool Click();

    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace engine
