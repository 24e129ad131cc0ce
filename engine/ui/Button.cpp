/*
 * Turns an accepted press into one pass over the bindings; true means they were fired, not that
 * each one succeeded.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    MethodBinding::FireAll(onClick, this, "onClick");
    return true;
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.base<Selectable>().field<&Button::onClick>("onClick").method<&Button::Click>("Click");
}

}  // namespace engine
