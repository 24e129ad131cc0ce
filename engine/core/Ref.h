#pragma once
// Ref<T>: a weak, generation-checked handle to a game object or component. It reads as empty once the
// target has been destroyed. Dereferencing an empty Ref raises NullReferenceError, which the callback
// guard turns into one log line.
#include <concepts>
#include <cstddef>

#include "engine/core/Object.h"
#include "engine/core/ScriptError.h"

namespace engine {

template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : ObjectHandle{}) {}
    template <class U>
        requires std::derived_from<U, T>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(ObjectRegistry::Resolve(handle_)); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() { handle_ = {}; }
    ObjectHandle handle() const { return handle_; }

    // Two refs are equal when they point at the same live object (all empty refs are equal).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* p) { return a.get() == p; }

private:
    T* Checked() const {
        T* p = get();
        if (!p) throw NullReferenceError(this, DescribeType(typeid(T)));
        return p;
    }
    ObjectHandle handle_;
};

}  // namespace engine
