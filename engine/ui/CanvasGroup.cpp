/*
 * Answers both queries by walking from the object up through its parents, looking at each enabled
 * group on the way. Nothing is cached, so a changed group or parent counts from the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

float CanvasGroup::AlphaAt(const GameObject* object) {
    float a = 1.0f;
    for (const GameObject* go = object; go; go = go->ParentObject()) {
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled) continue;
            a *= g->alpha < 0.0f ? 0.0f : (g->alpha > 1.0f ? 1.0f : g->alpha);
            // Tested after the multiply, so this group's own alpha still counts: 0.5 under a
            // parent at 0.5 gives 0.25, but 0.5 when it ignores parents.
            if (g->ignoreParentGroups) return a;
        }
    }
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* go = object; go; go = go->ParentObject()) {
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled) continue;
            // Must come before the ignoreParentGroups test: a locked group that ignores its
            // parents still refuses input.
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.field<&CanvasGroup::alpha>("alpha")
        .field<&CanvasGroup::interactable>("interactable")
        .field<&CanvasGroup::blocksRaycasts>("blocksRaycasts")
        .field<&CanvasGroup::ignoreParentGroups>("ignoreParentGroups");
}

}  // namespace engine
