/*
 * Turns compile-time member pointers into the run-time entries of a TypeInfo. Register obtains the
 * TypeInfo, sets its frame callbacks and factory, and hands a builder to the class's Reflect,
 * whose chained calls append the entries. The entries hold lambdas that cast the Component to T
 * and convert through FieldTraits, so their callers need only Values. That cast is unchecked: an
 * entry must be used with a component that is a T or derives from it.
 */
#pragma once
// TypeBuilder<T>: fills a TypeInfo from member pointers, one line per field or method.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Routine.h"

namespace engine {

namespace detail {
// Takes a member function's type apart. Parameter types are decayed, so a const std::string&
// argument can be held in a local std::string during the call. A noexcept method matches neither
// specialisation.
template <class M>
struct MethodOf;
template <class C, class R, class... A>
struct MethodOf<R (C::*)(A...)> {
    using Class = C;
    using Return = R;
    static constexpr int arity = sizeof...(A);
    using Args = std::tuple<std::decay_t<A>...>;
};
template <class C, class R, class... A>
struct MethodOf<R (C::*)(A...) const> : MethodOf<R (C::*)(A...)> {};

template <class R>
concept ValueReturn = requires(const R& r) { FieldTraits<R>::ToValue(r); };
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <auto M>
    TypeBuilder& field(const std::string& name) {
        using F = typename detail::MemberOf<decltype(M)>::Type;
        FieldInfo f;
        f.name = name;
        f.type = FieldTraits<F>::Desc();
        f.get = [](const Component* c) { return FieldTraits<F>::ToValue(static_cast<const T*>(c)->*M); };
        f.set = [](Component* c, const Value& v, std::string& error) {
            // Converts first, so a value that does not fit leaves the component unchanged.
            F tmp{};
            if (!FieldTraits<F>::FromValue(v, tmp, error)) return false;
            static_cast<T*>(c)->*M = std::move(tmp);
            return true;
        };
        f.locate = [](const Component* c, const void* address, std::string& where) {
            const F& member = static_cast<const T*>(c)->*M;
            if constexpr (detail::HasLocate<F>) {
                return FieldTraits<F>::Locate(member, address, where);
            } else {
                return static_cast<const void*>(&member) == address;
            }
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A value reached through a getter and a setter (`Get` returns it, `Set` takes it).
    template <auto Get, auto Set>
    TypeBuilder& property(const std::string& name) {
        using F = std::decay_t<typename detail::MethodOf<decltype(Get)>::Return>;
        FieldInfo f;
        f.name = name;
        f.type = FieldTraits<F>::Desc();
        // Get is called on a const T, so it must be a const method.
        f.get = [](const Component* c) { return FieldTraits<F>::ToValue((static_cast<const T*>(c)->*Get)()); };
        f.set = [](Component* c, const Value& v, std::string& error) {
            // Set runs only once the value has converted; a refused value does not reach it.
            F tmp{};
            if (!FieldTraits<F>::FromValue(v, tmp, error)) return false;
            (static_cast<T*>(c)->*Set)(tmp);
            return true;
        };
        // A property has no member whose address could be compared.
        f.locate = [](const Component*, const void*, std::string&) { return false; };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A method callable by name, taking nothing or one int, float, string or reference. A method that
    // returns a Routine is started as a routine on the component when called by name.
    template <auto M>
    TypeBuilder& method(const std::string& name) {
        using Info = detail::MethodOf<decltype(M)>;
        using R = typename Info::Return;
        static_assert(Info::arity <= 1, "methods called by name take at most one argument");
        MethodInfo m;
        m.name = name;
        m.arity = Info::arity;
        m.returnsRoutine = std::is_same_v<R, Routine>;
        if constexpr (Info::arity == 1) {
            using A = std::tuple_element_t<0, typename Info::Args>;
            m.argument = FieldTraits<A>::Desc();
        }
        // The name is captured by copy, as the lambda lives on in the TypeInfo after this call
        // returns.
        m.invoke = [name](Component* c, const Value* arg, Value* result, std::string& error) -> bool {
            T* self = static_cast<T*>(c);
            if constexpr (Info::arity == 0) {
                // A null Value counts as no argument, so a caller that passes one regardless can
                // still call this method.
                if (arg && !arg->isNull()) {
                    error = "method " + name + " takes no argument";
                    return false;
                }
                return Finish<R>([&] { return (self->*M)(); }, c, result);
            } else {
                using A = std::tuple_element_t<0, typename Info::Args>;
                A value{};
                // A null pointer means that no argument was given. A null Value is an argument and
                // goes on to FromValue, where a Ref reads it as empty and an int refuses it.
                if (!arg) {
                    error = "method " + name + " needs an argument (" + FieldTraits<A>::Desc().name + ")";
                    return false;
                }
                if (!FieldTraits<A>::FromValue(*arg, value, error)) {
                    error = "method " + name + ": " + error;
                    return false;
                }
                return Finish<R>([&] { return (self->*M)(value); }, c, result);
            }
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    // Inherits the fields and methods of an already registered base class.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        // Of gives null while B is unregistered, and member lookup would then stop at T, so B has
        // to be registered first.
        info_.base = TypeRegistry::Of<B>();
        return *this;
    }

private:
    // Void is tested first, as it yields nothing to convert. A Routine is handed to the component
    // to run, and a type without traits is dropped; in these cases result is left untouched.
    template <class R, class Call>
    static bool Finish(Call&& call, Component* c, Value* result) {
        if constexpr (std::is_void_v<R>) {
            call();
        } else if constexpr (std::is_same_v<R, Routine>) {
            c->StartCoroutine(call());
        } else if constexpr (detail::ValueReturn<std::decay_t<R>>) {
            Value v = FieldTraits<std::decay_t<R>>::ToValue(call());
            // The method has already run; a null result only discards its value.
            if (result) *result = std::move(v);
        } else {
            call();
        }
        return true;
    }
    TypeInfo& info_;
};

template <class T>
TypeInfo& TypeRegistry::Register(const std::string& name) {
    // Create returns a blank description even for a known name, so everything below, and a start
    // order set by the caller, must be set again on each registration.
    TypeInfo& info = Create(name, typeid(T));
    slot<T> = &info;
    info.frameCallbacks = FrameCallbacksOf<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    // A class without a Reflect gets no fields or methods. An inherited one that takes the base's
    // TypeBuilder does not match either, so it is not run for T.
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
        TypeBuilder<T> builder(info);
        T::Reflect(builder);
    }
    return info;
}

}  // namespace engine
