/*
 * Resolves a binding by name at the moment it fires: target object, then component, then method,
 * then argument. Each failed lookup ends the call through one logging path that returns false.
 * FireAll runs a whole list this way and ignores the single results.
 */
#include "engine/ui/MethodBinding.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

void MethodBinding::Reflect(RecordBuilder<MethodBinding>& r) {
    r.required<&MethodBinding::target>("target")
        .required<&MethodBinding::component>("component")
        .required<&MethodBinding::method>("method")
        .field<&MethodBinding::argument>("argument");
}

std::string MethodBinding::Describe() const {
    std::string text = component + "." + method + "(" + (argument.isNull() ? "" : argument.ToString()) + ")";
    // A missing target only drops the object part, so this also works for a broken binding.
    if (GameObject* go = target.get()) text += " on '" + go->Path() + "'";
    return text;
}

bool MethodBinding::Fire(const Component* source, const char* event, const Value* sent) const {
    // Logs with the source and event in front and returns false, so each failing step can be a
    // single return. A null source is named "binding".
    auto fail = [&](const std::string& why) {
        std::string who = source ? source->TypeName() : std::string("binding");
        if (source && source->gameObject()) who += " on '" + source->gameObject()->Path() + "'";
        Log::Error(who + ", " + event + ": " + why);
        return false;
    };
    GameObject* go = target.get();
    if (!go) return fail("the target of " + component + "." + method + " is missing");
    // Handled before the component lookup, because here the name means the target itself.
    if (component == "GameObject") return FireOnObject(*go, fail);
    Component* receiver = go->GetComponentByTypeName(component);
    if (!receiver)
        return fail("'" + go->Path() + "' has no " + component + " component (binding to " + method + ")");
    const MethodInfo* m = receiver->type() ? receiver->type()->FindMethod(method) : nullptr;
    if (!m) return fail(component + " on '" + go->Path() + "' has no method '" + method + "'");

    const Value* arg = argument.isNull() ? nullptr : &argument;
    // The sent value wins for a float parameter and otherwise only fills a gap. With argument 3
    // and 0.5 sent, a float method gets 0.5, while a method of another argument kind keeps 3;
    // without an argument both get 0.5.
    if (m->arity == 1 && sent && (m->argument.kind == Value::Kind::Float || !arg)) arg = sent;

    bool ran = false;
    std::string error;
    World::Guarded(receiver, method.c_str(), [&] { ran = m->invoke(receiver, arg, nullptr, error); });
    // A call that did not run but left no error text returns false without a log from here.
    if (!ran && !error.empty()) return fail(component + "." + method + " on '" + go->Path() + "': " + error);
    return ran;
}

// The template serves Fire's local lambda, whose type has no name to declare.
template <class Fail>
bool MethodBinding::FireOnObject(GameObject& go, const Fail& fail) const {
    if (method != "SetActive")
        return fail("GameObject on '" + go.Path() + "' has no method '" + method + "' (only SetActive)");
    // Only a real bool stored in the binding is accepted. The event's sent value is not passed
    // here, so it can't drive SetActive.
    if (argument.kind() != Value::Kind::Bool)
        return fail("GameObject.SetActive on '" + go.Path() + "' needs true or false, got " +
                    (argument.isNull() ? std::string("nothing") : argument.ToString()));
    go.SetActive(argument.asBool());
    return true;
}

void MethodBinding::FireAll(const List<MethodBinding>& bindings, const Component* source, const char* event,
                            const Value* sent) {
    if (bindings.empty()) return;
    // Fire still reads the binding's strings after the method returns, to build an error message,
    // so they must outlive a method that clears the list.
    const std::vector<MethodBinding> calls = bindings.vector();
    for (const MethodBinding& b : calls) b.Fire(source, event, sent);
}

}  // namespace engine
