#pragma once
// Selectable: what the input widgets (Button, Slider, Scrollbar) share: whether they take input now.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/MethodBinding.h"

namespace engine {

class Selectable : public Component {
  public:
    bool interactable = true;

    // Active in the hierarchy, enabled, interactable, and no enclosing CanvasGroup forbids it.
    bool IsInteractable() const;

    static void Reflect(TypeBuilder<Selectable>& t);

  protected:
    Selectable() = default;

    // The value widgets' setter: stores `clamp(v)` in `slot`, lets `refresh` show it, and fires
    // `onValueChanged` with the new value when it changed and `notify` is set. While the scene is being
    // built its fields arrive in any order, so only the raw value is kept until the widget is in a scene.
    template <class Clamp, class Refresh>
    void StoreValue(float& slot, float v, bool notify, const List<MethodBinding>& onValueChanged, Clamp clamp,
                    Refresh refresh) {
        if (!gameObject() || !gameObject()->scene()) {
            slot = v;
            return;
        }
        const float before = clamp(slot);
        slot = clamp(v);
        refresh();
        if (!notify || slot == before) return;
        const Value sent = slot;
        MethodBinding::FireAll(onValueChanged, this, "onValueChanged", &sent);
    }
};

}  // namespace engine
