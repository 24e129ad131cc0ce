#pragma once
// MethodBinding: one entry of a widget's event list (a button's onClick, a slider's onValueChanged, a
// tween's onComplete): a method called by name on a component of a target object, with an optional
// argument. In scene data it is a record:
//   {"target": "Canvas/Menu", "component": "UI_Script", "method": "Main_Menu", "argument": 3}
// `argument` may be an int, a float, a string or a reference written {"ref": "Canvas/Panel"}; left out,
// the method is called with nothing (or, for a value event, with the widget's value).
// The component "GameObject" names the target object itself; its one method is "SetActive" with a bool,
// so a button can open or close a panel with no script behind it:
//   {"target": "Canvas/SharePanel", "component": "GameObject", "method": "SetActive", "argument": true}
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/Value.h"

namespace engine {

class Component;

struct MethodBinding {
    Ref<GameObject> target;
    std::string component;  // registered type name on the target, e.g. "UI_Script"; "GameObject": the object
    std::string method;     // registered method name, e.g. "Main_Menu"
    Value argument;         // null: none

    static void Reflect(RecordBuilder<MethodBinding>& r);

    // Calls the bound method under the callback guard. `sent` is the event's own value (a slider's
    // value): a method taking a float receives it in place of `argument`, and a method taking an argument
    // that the binding does not give receives it too. A missing target, component or method, or an
    // argument the method refuses, logs one error naming `source`, `event`, the object, the component and
    // the method. Returns whether the method ran to its end.
    bool Fire(const Component* source, const char* event, const Value* sent = nullptr) const;
    // Fires each binding in order; one that fails does not stop the others. Works on a copy, so a method
    // that edits the list does not disturb the calls.
    static void FireAll(const List<MethodBinding>& bindings, const Component* source, const char* event,
                        const Value* sent = nullptr);

    // "UI_Script.Main_Menu(3) on 'Canvas/Menu'", for messages.
    std::string Describe() const;

  private:
    template <class Fail>
    bool FireOnObject(GameObject& go, const Fail& fail) const;
};

}  // namespace engine
