/*
 * Turns dynamically typed values into readable text, looks up record members and compares values.
 * ToString and operator== both branch on kind(), the index of the variant's active alternative, so
 * the Kind enum and the variant's type list must keep the same order. Lists and records recurse
 * through their elements. Object references are held as handles and resolved at each use, so the
 * same Value can print or compare differently once its object is gone.
 */
#include "engine/reflect/Value.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Whole values keep one decimal, so a Float 5 prints "5.0" and stays distinct from the Int "5".
// The rest get six significant digits: 0.1234567 gives "0.123457". The 1e15 bound keeps the fixed
// form well inside the buffer.
std::string Number(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", v);
        return buf;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // The newline becomes two visible characters, and the continue stops the raw one from
        // being appended too.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}
}  // namespace

// A null pointer becomes a Null value rather than an Object value with an empty handle.
Value Value::FromObject(const Object* object) { return object ? Value(object->handle()) : Value(); }

const char* Value::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Int: return "an integer";
        case Kind::Float: return "a number";
        case Kind::String: return "a string";
        case Kind::Vector2: return "a 2D vector";
        case Kind::Vector3: return "a vector";
        case Kind::Color: return "a colour";
        case Kind::Object: return "a reference";
        case Kind::Asset: return "an asset";
        case Kind::List: return "a list";
        case Kind::Record: return "a record";
    }
    return "?";
}

std::string Value::ToString() const {
    switch (kind()) {
        case Kind::Null: return "null";
        case Kind::Bool: return asBool() ? "true" : "false";
        case Kind::Int: return std::to_string(asInt());
        case Kind::Float: return Number(asFloat());
        case Kind::String: return Quote(asString());
        case Kind::Vector2: return "(" + Number(asVector2().x) + ", " + Number(asVector2().y) + ")";
        case Kind::Vector3: {
            Vector3 v = asVector3();
            return "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ")";
        }
        case Kind::Color: {
            Color c = asColor();
            return "rgba(" + Number(c.r) + ", " + Number(c.g) + ", " + Number(c.b) + ", " + Number(c.a) + ")";
        }
        case Kind::Object: {
            Object* o = asObject();
            // The handle may no longer resolve, and such a reference prints like null.
            if (!o) return "null";
            if (auto* go = dynamic_cast<GameObject*>(o)) return "@" + go->Path();
            if (auto* c = dynamic_cast<Component*>(o)) return "@" + c->gameObject()->Path() + "." + c->TypeName();
            return "object";
        }
        case Kind::Asset: return asAsset().data ? asAsset().type + " " + Quote(asAsset().name) : "null";
        case Kind::List: {
            std::string out = "[";
            for (std::size_t i = 0; i < asList().size(); ++i) out += (i ? ", " : "") + asList()[i].ToString();
            return out + "]";
        }
        case Kind::Record: {
            std::string out = "{";
            bool first = true;
            for (const auto& [name, value] : asRecord()) {
                out += (first ? "" : ", ") + name + ": " + value.ToString();
                first = false;
            }
            return out + "}";
        }
    }
    return "?";
}

// Linear search in which the first of any duplicate names wins. The pointer leads into this
// value's own storage, so it must not outlive or survive a change to it.
const Value* Value::Member(const std::string& name) const {
    if (kind() != Kind::Record) return nullptr;
    for (const auto& [n, v] : asRecord())
        if (n == name) return &v;
    return nullptr;
}

bool Value::operator==(const Value& o) const {
    // Int and Float compare as doubles, so 1 equals 1.0.
    if (isNumber() && o.isNumber()) return asFloat() == o.asFloat();
    // Resolved objects are compared, not handles, so two references that no longer resolve are
    // equal.
    if (kind() == Kind::Object && o.kind() == Kind::Object) return asObject() == o.asObject();
    if (kind() == Kind::Object && o.isNull()) return asObject() == nullptr;
    if (isNull() && o.kind() == Kind::Object) return o.asObject() == nullptr;
    if (kind() == Kind::Asset && o.isNull()) return asAsset().data == nullptr;
    // Different alternatives are unequal here: true is not 1. List and record elements come back
    // through this operator, so [1] equals [1.0], and records must match in member order.
    return v_ == o.v_;
}

}  // namespace engine
