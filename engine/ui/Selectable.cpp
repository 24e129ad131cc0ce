/*
 * Lets a widget take input only when its own flag, its active state and the enclosing groups all
 * agree.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.field<&Selectable::interactable>("interactable");
}

}  // namespace engine
