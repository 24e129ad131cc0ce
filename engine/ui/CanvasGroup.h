#pragma once
// CanvasGroup: fades and locks a whole panel: its alpha multiplies the colours of every graphic at or
// under its object, and a group that is not interactable makes every widget under it refuse input.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
  public:
    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;       // for the pointer: whether this panel catches touches at all
    bool ignoreParentGroups = false;  // groups above this one stop counting here

    // The product of the enabled groups' alphas from `object` up (to the first that ignores its parents).
    static float AlphaAt(const GameObject* object);
    // False when an enabled group at or above `object` is not interactable.
    static bool AllowsInteraction(const GameObject* object);

    static void Reflect(TypeBuilder<CanvasGroup>& t);
};

}  // namespace engine
