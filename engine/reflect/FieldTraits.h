#pragma once
// FieldTraits<T>: how a C++ field type maps to Value and back. Specialise it for new field types.
#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

template <class T, class = void>
struct FieldTraits;  // no mapping: the type cannot be a reflected field

namespace detail {
inline bool Mismatch(const Value& v, const char* expected, std::string& error) {
    error = std::string("expected ") + expected + ", got " + Value::KindName(v.kind());
    return false;
}
inline TypeDesc Simple(Value::Kind k, const char* name) {
    TypeDesc d;
    d.kind = k;
    d.name = name;
    return d;
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Bool, "bool"); }
    static Value ToValue(bool v) { return v; }
    static bool FromValue(const Value& v, bool& out, std::string& error) {
        if (v.kind() != Value::Kind::Bool) return detail::Mismatch(v, "a boolean", error);
        out = v.asBool();
        return true;
    }
};

template <>
struct FieldTraits<int> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Int, "int"); }
    static Value ToValue(int v) { return v; }
    static bool FromValue(const Value& v, int& out, std::string& error) {
        if (v.kind() == Value::Kind::Int) {
            out = v.asInt();
            return true;
        }
        if (v.kind() == Value::Kind::Float && v.asFloat() == static_cast<double>(static_cast<int>(v.asFloat()))) {
            out = static_cast<int>(v.asFloat());
            return true;
        }
        return detail::Mismatch(v, "an integer", error);
    }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Int, "int"); }
    static Value ToValue(E v) { return static_cast<int>(v); }
    static bool FromValue(const Value& v, E& out, std::string& error) {
        int i = 0;
        if (!FieldTraits<int>::FromValue(v, i, error)) return false;
        out = static_cast<E>(i);
        return true;
    }
};

template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Float, "float"); }
    static Value ToValue(F v) { return static_cast<double>(v); }
    static bool FromValue(const Value& v, F& out, std::string& error) {
        if (!v.isNumber()) return detail::Mismatch(v, "a number", error);
        out = static_cast<F>(v.asFloat());
        return true;
    }
};

template <>
struct FieldTraits<std::string> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::String, "string"); }
    static Value ToValue(const std::string& v) { return v; }
    static bool FromValue(const Value& v, std::string& out, std::string& error) {
        if (v.kind() != Value::Kind::String) return detail::Mismatch(v, "a string", error);
        out = v.asString();
        return true;
    }
};

template <>
struct FieldTraits<Vector3> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Vector3, "Vector3"); }
    static Value ToValue(const Vector3& v) { return v; }
    static bool FromValue(const Value& v, Vector3& out, std::string& error) {
        if (v.kind() != Value::Kind::Vector3) return detail::Mismatch(v, "a vector (x, y, z)", error);
        out = v.asVector3();
        return true;
    }
};

template <>
struct FieldTraits<Vector2> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Vector2, "Vector2"); }
    static Value ToValue(const Vector2& v) { return v; }
    static bool FromValue(const Value& v, Vector2& out, std::string& error) {
        if (v.kind() == Value::Kind::Vector2) {
            out = v.asVector2();
            return true;
        }
        if (v.kind() == Value::Kind::Vector3) {
            out = {v.asVector3().x, v.asVector3().y};
            return true;
        }
        return detail::Mismatch(v, "a vector (x, y)", error);
    }
};

// Rotations are held as Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Vector3, "Quaternion"); }
    static Value ToValue(const Quaternion& q) { return q.eulerAngles(); }
    static bool FromValue(const Value& v, Quaternion& out, std::string& error) {
        if (v.kind() != Value::Kind::Vector3) return detail::Mismatch(v, "Euler angles (x, y, z)", error);
        out = Quaternion::Euler(v.asVector3());
        return true;
    }
};

template <>
struct FieldTraits<Color> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Color, "Color"); }
    static Value ToValue(const Color& c) { return c; }
    static bool FromValue(const Value& v, Color& out, std::string& error) {
        if (v.kind() == Value::Kind::Color) {
            out = v.asColor();
            return true;
        }
        if (v.kind() == Value::Kind::Vector3) {  // (r, g, b), opaque
            out = {v.asVector3().x, v.asVector3().y, v.asVector3().z, 1.0f};
            return true;
        }
        return detail::Mismatch(v, "a colour", error);
    }
};

namespace detail {
// The object of class T that `o` stands for: itself, its component of class T, or its game object.
template <class T>
Object* Adapt(Object* o) {
    if (!o) return nullptr;
    if (auto* t = dynamic_cast<T*>(o)) return t;
    GameObject* go = dynamic_cast<GameObject*>(o);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
    }
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return go;
    } else {
        return go->template GetComponent<T>();
    }
}
}  // namespace detail

template <class T>
struct FieldTraits<Ref<T>> {
    static TypeDesc Desc() {
        TypeDesc d;
        d.kind = Value::Kind::Object;
        d.name = DescribeType(typeid(T));
        d.objectType = &typeid(T);
        d.adapt = &detail::Adapt<T>;
        return d;
    }
    static Value ToValue(const Ref<T>& r) { return Value::FromObject(r.get()); }
    static bool FromValue(const Value& v, Ref<T>& out, std::string& error) {
        if (v.isNull()) {
            out.reset();
            return true;
        }
        if (v.kind() != Value::Kind::Object) return detail::Mismatch(v, "a reference", error);
        if (!v.asObject()) {  // a reference to something already destroyed
            out.reset();
            return true;
        }
        Object* adapted = detail::Adapt<T>(v.asObject());
        if (!adapted) {
            error = "expected a " + DescribeType(typeid(T)) + ", " + v.ToString() + " has none";
            return false;
        }
        out = Ref<T>(static_cast<T*>(adapted));
        return true;
    }
    static bool Locate(const Ref<T>& r, const void* address, std::string&) { return &r == address; }
};

template <>
struct FieldTraits<Template> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Asset, "Template"); }
    static Value ToValue(const Template& t) { return t.ToAsset(); }
    static bool FromValue(const Value& v, Template& out, std::string& error) {
        if (v.isNull()) {
            out = Template();
            return true;
        }
        if (v.kind() != Value::Kind::Asset || v.asAsset().type != "Template")
            return detail::Mismatch(v, "a template", error);
        out = Template::FromAsset(v.asAsset());
        return true;
    }
};

namespace detail {
template <class T>
concept HasLocate = requires(const T& t, const void* a, std::string& w) { FieldTraits<T>::Locate(t, a, w); };

template <class Seq, class T>
struct SequenceTraits {
    static TypeDesc Desc() {
        TypeDesc e = FieldTraits<T>::Desc();
        TypeDesc d;
        d.kind = Value::Kind::List;
        d.name = "List<" + e.name + ">";
        d.element = std::make_shared<const TypeDesc>(std::move(e));
        return d;
    }
    static Value ToValue(const Seq& s) {
        Value::ListType items;
        for (const auto& x : s) items.push_back(FieldTraits<T>::ToValue(x));
        return items;
    }
    static bool FromValue(const Value& v, Seq& out, std::string& error) {
        if (v.isNull()) {
            out = Seq();
            return true;
        }
        if (v.kind() != Value::Kind::List) return Mismatch(v, "a list", error);
        std::vector<T> items(v.asList().size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!FieldTraits<T>::FromValue(v.asList()[i], items[i], error)) {
                error = "[" + std::to_string(i) + "]: " + error;
                return false;
            }
        }
        out = Seq(std::move(items));
        return true;
    }
    static bool Locate(const Seq& s, const void* address, std::string& where) {
        if (static_cast<const void*>(&s) == address) return true;
        std::size_t i = 0;
        for (const auto& x : s) {
            if constexpr (HasLocate<T>) {
                std::string inner;
                if (FieldTraits<T>::Locate(x, address, inner)) {
                    where += "[" + std::to_string(i) + "]" + inner;
                    return true;
                }
            }
            ++i;
        }
        return false;
    }
};
}  // namespace detail

template <class T>
struct FieldTraits<List<T>> : detail::SequenceTraits<List<T>, T> {};
template <class T>
struct FieldTraits<std::vector<T>> : detail::SequenceTraits<std::vector<T>, T> {};

}  // namespace engine
