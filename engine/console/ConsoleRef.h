#pragma once
// ConsoleRef: the console's references (`GameManager.isGame`, `tag:Enemy[2].position`,
// `@Canvas/PausePanel.active`, `name:LastObject.Text.text`, `UI_Script.carPrice[1]`, `Time.timeScale`)
// resolved against the running world, read and written.
#include <functional>
#include <string>
#include <string_view>

#include "engine/reflect/Value.h"

namespace engine {

class Component;
class GameObject;
class World;

// What a reference names right now.
struct ConsoleNode {
    enum class Kind {
        Missing,    // well formed, but nothing is there now (no such tag yet, a null field, a short list)
        Object,
        Component,
        Value,      // a field, list element, property or global
    };
    Kind kind = Kind::Missing;
    GameObject* object = nullptr;
    Component* component = nullptr;
    Value value;
    std::function<void(const Value&)> set;  // empty when read-only
    std::string why;                        // for Missing: what is not there
    std::string text;                       // the reference as written so far, for messages

    // The value this node stands for (an object or component as a reference); throws
    // ConsoleError(why, missing = true) for a Missing node.
    Value Get() const;
    // Writes it; throws ConsoleError when read-only, missing or when the value does not fit.
    void Set(const Value& v) const;
};

class ConsoleRef {
public:
    // Throws ConsoleError for a malformed reference or a name that can never resolve (an unknown
    // component type, field, property or global).
    static ConsoleNode Resolve(World& world, std::string_view text);

    // The objects or components a `count` selector names: `tag:T`, `name:N` or a component type; only
    // active objects count.
    static int Count(World& world, std::string_view selector);
};

}  // namespace engine
