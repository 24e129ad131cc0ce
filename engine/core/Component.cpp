/*
 * Forwards requests made on a component to its game object, the world and the world's scheduler.
 * Writing the enabled flag ends in SetEnabled, which tells the world only when the component can
 * be running. Coroutines and delayed calls started by name are looked up in the registered type,
 * and a failed look-up is logged and starts nothing. Methods that reach the object or the
 * scheduler need the component to be attached first.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/time/Scheduler.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Component::EnabledFlag& Component::EnabledFlag::operator=(bool value) {
    owner_->SetEnabled(value);
    return *this;
}

void Component::SetEnabled(bool value) {
    // Writing the current value again must not cause a second enable or disable.
    if (enabled.value_ == value) return;
    // Stored before the checks below, so a change made before Awake or on an inactive object is
    // kept even though the world is not told.
    enabled.value_ = value;
    if (!gameObject_ || !gameObject_->scene_ || !gameObject_->activeInHierarchy_ || !awoken_) return;
    if (value) {
        gameObject_->world_->EnableComponent(this);
    } else {
        gameObject_->world_->DisableComponent(this);
    }
}

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }
// The component's own flag stays true while a parent is inactive, so both conditions are needed.
bool Component::isActiveAndEnabled() const { return enabled.value_ && gameObject_->activeInHierarchy_; }

// Component is polymorphic, so typeid on the dereferenced pointer names the most derived class,
// not Component.
std::string Component::TypeName() const { return type_ ? type_->name : DescribeType(typeid(*this)); }

void Component::StartCoroutine(Routine routine) {
    if (!routine) return;
    gameObject_->world_->scheduler().Start(this, std::move(routine));
}

void Component::StartCoroutine(const std::string& methodName) {
    const MethodInfo* m = type_ ? type_->FindMethod(methodName) : nullptr;
    // A class without a registered type ends up here too, with the same message as an unknown
    // name.
    if (!m || !m->returnsRoutine) {
        Log::Error(TypeName() + " on '" + gameObject_->Path() + "': StartCoroutine: no routine named '" +
                   methodName + "'");
        return;
    }
    std::string error;
    m->invoke(this, nullptr, nullptr, error);
}

void Component::StopAllCoroutines() {
    if (!routines_.empty()) gameObject_->world_->scheduler().StopAll(this);
}

namespace {
// Shared check for both delayed-call methods. Null means the reason is already logged under the
// api name, so callers simply do nothing. Methods with parameters are refused because a delayed
// call carries no argument.
const MethodInfo* ResolveDelayed(const Component* c, const std::string& methodName, const char* api) {
    const MethodInfo* m = c->type() ? c->type()->FindMethod(methodName) : nullptr;
    std::string why;
    if (!m) {
        why = "no method named '" + methodName + "'";
    } else if (m->arity != 0) {
        why = "method '" + methodName + "' takes an argument";
    }
    if (!why.empty()) {
        Log::Error(c->TypeName() + " on '" + c->gameObject()->Path() + "': " + api + ": " + why);
        return nullptr;
    }
    return m;
}
}  // namespace

void Component::Invoke(const std::string& methodName, float delay) {
    // The final 0.0 sits where InvokeRepeating passes its interval, which is why that method
    // refuses an interval of zero.
    if (const MethodInfo* m = ResolveDelayed(this, methodName, "Invoke"))
        gameObject_->world_->scheduler().AddDelayed(this, m, delay, 0.0);
}

void Component::InvokeRepeating(const std::string& methodName, float firstDelay, float every) {
    if (every <= 0.0f) {
        Log::Error(TypeName() + " on '" + gameObject_->Path() + "': InvokeRepeating '" + methodName +
                   "': the repeat interval must be greater than zero");
        return;
    }
    if (const MethodInfo* m = ResolveDelayed(this, methodName, "InvokeRepeating"))
        gameObject_->world_->scheduler().AddDelayed(this, m, firstDelay, every);
}

void Component::CancelInvoke() { gameObject_->world_->scheduler().CancelDelayed(this, nullptr); }
void Component::CancelInvoke(const std::string& methodName) {
    gameObject_->world_->scheduler().CancelDelayed(this, &methodName);
}
bool Component::IsInvoking(const std::string& methodName) const {
    return gameObject_->world_->scheduler().IsInvoking(this, &methodName);
}
bool Component::IsInvoking() const { return gameObject_->world_->scheduler().IsInvoking(this, nullptr); }

}  // namespace engine
