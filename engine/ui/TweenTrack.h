#pragma once
// TweenTrack: one animated property of a Tween, as scene data gives it:
//   {"id": "show", "property": "anchoredPosition", "from": [0, -600], "to": [0, 0], "duration": 0.4,
//    "ease": "outBack"}
// `from` and `to` hold as many numbers as the property has: localPosition [x, y, z] (or [x, y], keeping
// z), anchoredPosition [x, y], localScale [x, y, z] or one number for all three, alpha one number, color
// [r, g, b] (keeping alpha) or [r, g, b, a].
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/Value.h"
#include "engine/ui/Ease.h"
#include "engine/ui/MethodBinding.h"

namespace engine {

// alpha drives the object's CanvasGroup when it has one, else the alpha of its Text/Image colours.
enum class TweenProperty { LocalPosition, AnchoredPosition, LocalScale, Alpha, Color };

template <>
struct EnumNames<TweenProperty> {
    static constexpr std::pair<TweenProperty, const char*> kNames[] = {
        {TweenProperty::LocalPosition, "localPosition"},
        {TweenProperty::AnchoredPosition, "anchoredPosition"},
        {TweenProperty::LocalScale, "localScale"},
        {TweenProperty::Alpha, "alpha"},
        {TweenProperty::Color, "color"}};
};

struct TweenTrack {
    std::string id;  // what Restart names; several tracks may share one ("show" moving and fading)
    TweenProperty property = TweenProperty::LocalPosition;
    Ref<GameObject> target;  // the object animated; null: the Tween's own
    Value from;
    Value to;
    float duration = 0.3f;  // seconds
    float delay = 0.0f;     // seconds holding `from` before it moves
    Ease ease = Ease::Linear;
    // Menus animate while the game is paused (time scale 0): by default a track runs in unscaled time.
    bool ignoreTimeScale = true;
    bool deactivateOnComplete = false;  // a "hide" that ends with the panel switched off
    List<MethodBinding> onComplete;

    static void Reflect(RecordBuilder<TweenTrack>& r);
};

}  // namespace engine
