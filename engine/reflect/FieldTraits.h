/*
 * Converts C++ values to Value and back, one specialisation per type or family of types. Desc
 * describes the type, ToValue writes a value out, and FromValue reads one in, returning false with
 * a message in error when it does not fit. The target is assigned only after the checks pass, so a
 * failed read leaves it as it was. Lists and records call the traits of what they hold, and each
 * level puts its index or member name in front of the message. Locate, where a type has it, finds
 * what sits at a given address and spells the path to it.
 */
#pragma once
// FieldTraits<T>: how a C++ field type maps to Value and back. Specialise it for new field types.
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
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

// The second parameter exists for the enable_if specialisations below. Their conditions must stay
// mutually exclusive: a type that met two of them would be ambiguous and fail to compile.
template <class T, class = void>
struct FieldTraits;  // no mapping: the type cannot be a reflected field

namespace detail {
// Returns false so that a caller can use the call itself as its failing return. The text is
// replaced, not appended; enclosing lists and records then prefix it with where the value sat.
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
// A class or enum as data messages name it: without its namespaces ("Stage", not "game::Stage").
inline std::string ShortName(const std::type_info& type) {
    // Keeps the text after the last :: that stands outside brackets. For game::Stage the pair is
    // found at index 4, so start becomes 6 and Stage remains. Inside <...> or (...) the depth is
    // above 0, so the namespaces of template arguments do not move the start.
    std::string name = DescribeType(type);
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<' || name[i] == '(') ++depth;
        if (name[i] == '>' || name[i] == ')') --depth;
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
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
        // A whole number held as a float is accepted: 3.0 survives the trip through int and is
        // stored as 3, while 3.5 becomes 3, compares unequal and is refused.
        if (v.kind() == Value::Kind::Float && v.asFloat() == static_cast<double>(static_cast<int>(v.asFloat()))) {
            out = static_cast<int>(v.asFloat());
            return true;
        }
        return detail::Mismatch(v, "an integer", error);
    }
};

// Names an enum's values in data and on the console ("outBack" rather than 8). Specialise it next to the
// enum, before any field of that type is reflected:
//   template <> struct engine::EnumNames<Ease> {
//       static constexpr std::pair<Ease, const char*> kNames[] = {{Ease::Linear, "linear"}, ...};
//   };
// An enum without names is written as its number.
template <class E>
struct EnumNames;

namespace detail {
// False, not a compile error, for an enum whose EnumNames is only declared, because the absent
// kNames makes the requirement fail. This chooses between the two enum traits below.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::kNames;
};
}  // namespace detail

// Reads through the int traits, so 2.0 is taken as 2 and 2.5 is refused. The number is not
// compared with the enumerators.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E> && !detail::NamedEnum<E>>> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Int, "int"); }
    static Value ToValue(E v) { return static_cast<int>(v); }
    static bool FromValue(const Value& v, E& out, std::string& error) {
        int i = 0;
        if (!FieldTraits<int>::FromValue(v, i, error)) return false;
        out = static_cast<E>(i);
        return true;
    }
};

// kNames is searched from the front in both directions. If one enumerator has two names, both can
// be read, but the first is the one written.
template <class E>
struct FieldTraits<E, std::enable_if_t<detail::NamedEnum<E>>> {
    static TypeDesc Desc() {
        TypeDesc d = detail::Simple(Value::Kind::String, "");
        d.name = detail::ShortName(typeid(E));
        auto names = std::make_shared<std::vector<std::string>>();
        for (const auto& entry : EnumNames<E>::kNames) names->push_back(entry.second);
        d.choices = std::move(names);
        return d;
    }
    static Value ToValue(E v) {
        for (const auto& entry : EnumNames<E>::kNames)
            if (entry.first == v) return entry.second;
        return static_cast<int>(v);
    }
    static bool FromValue(const Value& v, E& out, std::string& error) {
        if (v.kind() != Value::Kind::String) return detail::Mismatch(v, "a name", error);
        for (const auto& entry : EnumNames<E>::kNames) {
            if (v.asString() == entry.second) {
                out = entry.first;
                return true;
            }
        }
        // With the names linear and outBack, reading outBak into Ease gives: unknown Ease 'outBak'
        // (expected one of: linear outBack).
        error = "unknown " + detail::ShortName(typeid(E)) + " '" + v.asString() + "' (expected one of:";
        for (const auto& entry : EnumNames<E>::kNames) error += std::string(" ") + entry.second;
        error += ")";
        return false;
    }
};

// One kind serves float, double and long double. Values go out as double and are cast to F on the
// way in, so a float field may round what the data gave.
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

// Strict in its kind: a Vector2 is refused here, although the Vector2 traits below do take a
// Vector3.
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
        // A 3D vector is cut to its first two parts: (1, 2, 3) is stored as (1, 2).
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
    // The kind is Vector3 because that is what the value holds; only the name tells this from a
    // real Vector3 field.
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

// Any plain value, as a binding's argument: the method that receives it checks its type when called.
template <>
struct FieldTraits<Value> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Null, "value"); }
    static Value ToValue(const Value& v) { return v; }
    // Takes a value of whatever kind, so it cannot fail and has no use for the error string.
    static bool FromValue(const Value& v, Value& out, std::string&) {
        out = v;
        return true;
    }
};

namespace detail {
// The object of class T that `o` stands for: itself, its component of class T, or its game object.
template <class T>
Object* Adapt(Object* o) {
    if (!o) return nullptr;
    // The object itself is tried first, so a component that already is a T is returned even when
    // its game object holds another T.
    if (auto* t = dynamic_cast<T*>(o)) return t;
    // Otherwise the search moves to a game object: o itself, or the one that the component o sits
    // on. A reference to one component can thus fill a field that wants a sibling component.
    GameObject* go = dynamic_cast<GameObject*>(o);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
    }
    if (!go) return nullptr;
    // A game object is not one of its own components, so it is returned directly; if constexpr
    // keeps GetComponent from being instantiated for it.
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
        // A plain function pointer lets code that knows only the TypeDesc, and not T, make the
        // same conversion as FromValue.
        d.adapt = &detail::Adapt<T>;
        return d;
    }
    static Value ToValue(const Ref<T>& r) { return Value::FromObject(r.get()); }
    static bool FromValue(const Value& v, Ref<T>& out, std::string& error) {
        // Null clears the reference and counts as success.
        if (v.isNull()) {
            out.reset();
            return true;
        }
        if (v.kind() != Value::Kind::Object) return detail::Mismatch(v, "a reference", error);
        if (!v.asObject()) {  // a reference to something already destroyed
            out.reset();
            return true;
        }
        // Only a live object that has no T to offer is an error here; one that is not a T itself
        // may still lead to one.
        Object* adapted = detail::Adapt<T>(v.asObject());
        if (!adapted) {
            error = "expected a " + DescribeType(typeid(T)) + ", " + v.ToString() + " has none";
            return false;
        }
        // The cast down holds because Adapt returns either a T or null, and null was handled
        // above.
        out = Ref<T>(static_cast<T*>(adapted));
        return true;
    }
    // Compares the address of the Ref itself, not of the object it points to. Nothing is added to
    // the path, as the enclosing list or record supplies it.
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
        // The kind is tested first, so asAsset is read only on an asset. An asset of another type
        // gets the same message as a value that is no asset.
        if (v.kind() != Value::Kind::Asset || v.asAsset().type != "Template")
            return detail::Mismatch(v, "a template", error);
        out = Template::FromAsset(v.asAsset());
        return true;
    }
};

namespace detail {
// Splits a pointer-to-member type: for int Binding::*, Class is Binding and Type is int. The
// primary template has no definition, so using another sort of type fails to compile.
template <class M>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
    using Class = C;
    using Type = F;
};

// True for Ref, lists and records, and for other traits that add a Locate. A type without one,
// such as int, can still be found by its plain address as a direct member, but not as a list
// element.
template <class T>
concept HasLocate = requires(const T& t, const void* a, std::string& w) { FieldTraits<T>::Locate(t, a, w); };

// Shared by List and std::vector. Seq must be iterable, default constructible and constructible
// from a std::vector<T>. T must be default constructible too, because reading sizes the vector
// before filling it.
template <class Seq, class T>
struct SequenceTraits {
    static TypeDesc Desc() {
        TypeDesc e = FieldTraits<T>::Desc();
        TypeDesc d;
        d.kind = Value::Kind::List;
        // The name is composed before e is moved from on the next line; after that e.name could
        // not be relied on. Nesting recurses, so a vector of List<int> is named List<List<int>>.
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
        // Null reads as an empty list, not as a mismatch.
        if (v.isNull()) {
            out = Seq();
            return true;
        }
        if (v.kind() != Value::Kind::List) return Mismatch(v, "a list", error);
        // Elements go into a separate vector, so one bad element does not leave out half filled.
        std::vector<T> items(v.asList().size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!FieldTraits<T>::FromValue(v.asList()[i], items[i], error)) {
                // A bad third element of an int list gives "[2]: expected an integer, ...", and in
                // nested lists the indices stack up, outermost first, as "[1]: [0]: ...".
                error = "[" + std::to_string(i) + "]: " + error;
                return false;
            }
        }
        out = Seq(std::move(items));
        return true;
    }
    // The list's own address matches with the path left as it was; otherwise the first element
    // that recognises the address adds its index. In a list of bindings, a hit on the second one's
    // target gives [1].target.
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

// ---- records ----
//
// A record is a plain struct held by value in fields and lists (a button's bindings, a tween, a block of
// settings), written in data as a JSON object of its members. It lists its members in one static function:
//   struct Binding {
//       Ref<GameObject> target;
//       std::string method;
//       int argument = 0;
//       static void Reflect(engine::RecordBuilder<Binding>& r) {
//           r.field<&Binding::target>("target")
//               .required<&Binding::method>("method")
//               .field<&Binding::argument>("argument");
//       }
//   };
// Members that data leaves out keep the struct's defaults; a required one must be given.

template <class R>
class RecordBuilder;

namespace detail {
// One member with its C++ type erased. Plain function pointers are enough because the member
// pointer is a template argument of Add, so the lambdas stored here capture nothing.
template <class R>
struct RecordMember {
    std::string name;
    bool required = false;
    TypeDesc (*desc)() = nullptr;
    Value (*get)(const R&) = nullptr;
    bool (*set)(R&, const Value&, std::string& error) = nullptr;
    bool (*locate)(const R&, const void* address, std::string& where) = nullptr;
};

// Matches a class with an accessible static Reflect that accepts a RecordBuilder<R>&. A component
// whose Reflect takes a TypeBuilder does not match, so it is not mistaken for a record.
template <class R>
concept ReflectedRecord = std::is_class_v<R> && requires(RecordBuilder<R>& b) {
    R::Reflect(b);
};
}  // namespace detail

template <class R>
class RecordBuilder {
public:
    // Keeps a reference to the caller's vector, which must outlive the builder. The order of the
    // field and required calls becomes the order of the members.
    explicit RecordBuilder(std::vector<detail::RecordMember<R>>& members) : members_(members) {}

    template <auto M>
    RecordBuilder& field(const std::string& name) {
        Add<M>(name, false);
        return *this;
    }
    template <auto M>
    RecordBuilder& required(const std::string& name) {
        Add<M>(name, true);
        return *this;
    }

private:
    template <auto M>
    void Add(const std::string& name, bool required) {
        using F = typename detail::MemberOf<decltype(M)>::Type;
        // This also refuses a member inherited from a base struct: when Base declares x,
        // &Derived::x has the type of a pointer into Base.
        static_assert(std::is_same_v<typename detail::MemberOf<decltype(M)>::Class, R>,
                      "a record lists its own members");
        detail::RecordMember<R> m;
        m.name = name;
        m.required = required;
        // Desc is stored as a function and not called here, so listing the members does not yet
        // build their descriptions.
        m.desc = [] { return FieldTraits<F>::Desc(); };
        m.get = [](const R& r) { return FieldTraits<F>::ToValue(r.*M); };
        m.set = [](R& r, const Value& v, std::string& error) {
            // F must be default constructible. The record's member changes only once the whole
            // conversion has succeeded.
            F tmp{};
            if (!FieldTraits<F>::FromValue(v, tmp, error)) return false;
            r.*M = std::move(tmp);
            return true;
        };
        // A member whose type has no Locate is matched by its own address and adds nothing to the
        // path; the record puts the member's name there.
        m.locate = [](const R& r, const void* address, std::string& where) -> bool {
            if constexpr (detail::HasLocate<F>) {
                return FieldTraits<F>::Locate(r.*M, address, where);
            } else {
                return static_cast<const void*>(&(r.*M)) == address;
            }
        };
        members_.push_back(std::move(m));
    }
    std::vector<detail::RecordMember<R>>& members_;
};

template <class R>
struct FieldTraits<R, std::enable_if_t<detail::ReflectedRecord<R>>> {
    // Reflect runs once per record type, on first use. Nothing changes the table afterwards, so
    // references into it stay valid, and the language makes the first initialisation of a local
    // static thread-safe.
    static const std::vector<detail::RecordMember<R>>& Members() {
        static const std::vector<detail::RecordMember<R>> members = [] {
            std::vector<detail::RecordMember<R>> m;
            RecordBuilder<R> builder(m);
            R::Reflect(builder);
            return m;
        }();
        return members;
    }
    static TypeDesc Desc() {
        TypeDesc d;
        d.kind = Value::Kind::Record;
        d.name = detail::ShortName(typeid(R));
        auto members = std::make_shared<std::vector<RecordMemberDesc>>();
        for (const auto& m : Members()) members->push_back({m.name, m.desc(), m.required});
        d.members = std::move(members);
        return d;
    }
    static Value ToValue(const R& r) {
        Value::RecordType out;
        // Writes all listed members, those at their defaults included, in the order Reflect lists
        // them.
        for (const auto& m : Members()) out.emplace_back(m.name, m.get(r));
        return out;
    }
    static bool FromValue(const Value& v, R& out, std::string& error) {
        if (v.kind() != Value::Kind::Record) return detail::Mismatch(v, "a record", error);
        // Starts from the struct's defaults, not from out, so a member absent from the data goes
        // back to its default instead of keeping what out held. For Binding, a record with only
        // method gives an empty target and argument 0.
        R tmp{};
        // Indexed like Members(), to tell a member that was given from one that merely holds its
        // default.
        std::vector<bool> given(Members().size());
        for (const auto& [name, value] : v.asRecord()) {
            // Names are matched exactly. If the data holds a name twice, both values are converted
            // and the later one stays.
            std::size_t i = 0;
            while (i < Members().size() && Members()[i].name != name) ++i;
            if (i == Members().size()) {
                error = "unknown member '" + name + "' of " + detail::ShortName(typeid(R));
                return false;
            }
            if (!Members()[i].set(tmp, value, error)) {
                // Messages grow outward: a bad argument in the second binding of a list reads
                // "[1]: argument: expected an integer, ...".
                error = name + ": " + error;
                return false;
            }
            given[i] = true;
        }
        // Runs after the given members are read, so an unknown name or a bad value is reported
        // before a missing member. For Binding, data with only argument set to 3 ends in "missing
        // member 'method' of Binding".
        for (std::size_t i = 0; i < Members().size(); ++i) {
            if (Members()[i].required && !given[i]) {
                error = "missing member '" + Members()[i].name + "' of " + detail::ShortName(typeid(R));
                return false;
            }
        }
        out = std::move(tmp);
        return true;
    }
    // A reference or list inside the record: `where` gets ".member" (and the list index).
    static bool Locate(const R& r, const void* address, std::string& where) {
        // The first member that recognises the address ends the search. The path is put together
        // from the inside: inner holds what the member found, such as [0], and the name goes
        // before it, so a list member called items gives .items[0].
        for (const auto& m : Members()) {
            std::string inner;
            if (m.locate(r, address, inner)) {
                where += "." + m.name + inner;
                return true;
            }
        }
        return false;
    }
};

}  // namespace engine
