/*
 * Turns the text of a console reference, such as a path, tag, name, component type or global
 * followed by .member and [index] steps, into a node that can be read or written. Resolve picks a
 * starting node from the head of the text, then feeds it through Member and Element one step at a
 * time while a Reader tracks the position. Each step yields a new node holding a value and, where
 * writing is possible, a setter that hands the change to the setter of the step before it.
 * Something that is absent at the moment travels along as a Missing node, whereas bad syntax or an
 * unknown name throws at once. Count is a separate entry that tallies matches for a selector
 * without building nodes.
 */
#include "engine/console/ConsoleRef.h"

#include <cctype>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/console/ConsoleError.h"
#include "engine/console/ConsoleWords.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"

namespace engine {

// A value node returns what was read when the reference was resolved, so seeing a later change
// takes a new Resolve. A Missing node throws with the missing flag set, which is what lets a
// waiting command tell "not there yet" from a real mistake.
Value ConsoleNode::Get() const {
    switch (kind) {
        case Kind::Missing: throw ConsoleError(why, true);
        case Kind::Object: return Value::FromObject(object);
        case Kind::Component: return Value::FromObject(component);
        case Kind::Value: return value;
    }
    // Reached only if kind holds none of the four enumerators, as each case above returns or
    // throws.
    return {};
}

void ConsoleNode::Set(const Value& v) const {
    if (kind == Kind::Missing) throw ConsoleError(why, true);
    // Object and component nodes carry no setter, and neither do read-only values such as
    // childCount or Time.time, so all of these end here.
    if (!set) throw ConsoleError(text + " cannot be written");
    set(v);
}

namespace {

// Globals whose services are not part of this build yet; naming them is an error that says so.


struct Step {
    bool isIndex = false;
    std::string name;
    long long index = 0;
};

// Reads the reference text piece by piece.
class Reader {
public:
    // Keeps a view, not a copy, so the text passed in must outlive the reader and the views it
    // hands out.
    explicit Reader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    // Consumes the prefix only on a full match; on a mismatch the position stays put, so the
    // caller can try another prefix.
    bool TakePrefix(std::string_view prefix) {
        if (text_.substr(pos_, prefix.size()) != prefix) return false;
        pos_ += prefix.size();
        return true;
    }
    // A name up to one of `stops` (outside quotes); quoted parts are taken as written.
    std::string Name(std::string_view stops) {
        std::string out;
        // An empty `stops` matches no character, so the name then runs to the end of the text.
        while (!AtEnd() && stops.find(Peek()) == std::string_view::npos) {
            if (Peek() == '"') {
                // Finds the closing quote, stepping over a backslash together with the character
                // after it so that an escaped quote does not end the part. That double step can
                // land past the end, hence the >= test below. In @"A.B".position the quoted dot
                // stays in the path and the second dot ends it.
                std::size_t end = pos_ + 1;
                while (end < text_.size() && text_[end] != '"') end += text_[end] == '\\' ? 2 : 1;
                if (end >= text_.size()) throw ConsoleError("unclosed quote in " + std::string(text_));
                out += ConsoleWords::Unquote(text_.substr(pos_, end + 1 - pos_));
                pos_ = end + 1;
            } else {
                out += text_[pos_++];
            }
        }
        return out;
    }
    std::string Identifier() {
        std::size_t start = pos_;
        while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_')) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }
    // The caller has already taken the '['. For "[2].x" this parses "2" and leaves the position on
    // the '.'; empty, non-numeric and negative indexes throw, so callers may rely on a result of
    // at least 0.
    long long Index() {  // after '['
        std::size_t close = text_.find(']', pos_);
        if (close == std::string_view::npos) throw ConsoleError("missing ']' in " + std::string(text_));
        auto n = ConsoleWords::Integer(text_.substr(pos_, close - pos_));
        if (!n || *n < 0)
            throw ConsoleError("expected an index 0, 1, 2, ... inside [ ] in " + std::string(text_));
        pos_ = close + 1;
        return *n;
    }
    // The part of the reference read so far; it becomes the text of the node at that step, so an
    // error names the exact step that failed.
    std::string_view Consumed() const { return text_.substr(0, pos_); }
    std::string_view Whole() const { return text_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Leaves kind alone, so it depends on a new ConsoleNode starting out as Kind::Missing.
ConsoleNode Missing(std::string text, std::string why) {
    ConsoleNode n;
    n.text = std::move(text);
    n.why = std::move(why);
    return n;
}

ConsoleNode OfObject(Object* o, std::string text) {
    ConsoleNode n;
    n.text = std::move(text);
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        n.kind = ConsoleNode::Kind::Object;
        n.object = go;
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        // The owner is stored beside the component so that Member can go on to sibling components
        // and to the owner's own properties.
        n.kind = ConsoleNode::Kind::Component;
        n.component = c;
        n.object = c->gameObject();
    }
    return n;
}

// Leaving out `set` makes the value read-only, since ConsoleNode::Set refuses a node with an empty
// setter.
ConsoleNode OfValue(Value v, std::string text, std::function<void(const Value&)> set = {}) {
    ConsoleNode n;
    n.kind = ConsoleNode::Kind::Value;
    n.value = std::move(v);
    n.text = std::move(text);
    n.set = std::move(set);
    return n;
}

// The three Want helpers check the kind before converting, so a wrong type is reported with the
// reference text and the object is left unchanged.
bool WantBool(const Value& v, const std::string& text) {
    if (v.kind() != Value::Kind::Bool) throw ConsoleError(text + " takes true or false, got " + v.ToString());
    return v.asBool();
}
Vector3 WantVector(const Value& v, const std::string& text) {
    if (v.kind() != Value::Kind::Vector3) throw ConsoleError(text + " takes a vector (x, y, z), got " + v.ToString());
    return v.asVector3();
}
std::string WantString(const Value& v, const std::string& text) {
    if (v.kind() != Value::Kind::String) throw ConsoleError(text + " takes a string, got " + v.ToString());
    return v.asString();
}

// An object's own properties; nothing when `name` is not one.
std::optional<ConsoleNode> ObjectProperty(GameObject* go, const std::string& name, const std::string& text) {
    // The setters below capture the object or its transform as raw pointers, so a node may be
    // written only while that object is alive.
    Transform* t = go->transform();
    if (name == "exists") return OfValue(true, text);
    if (name == "active")
        return OfValue(go->activeSelf(), text, [go, text](const Value& v) { go->SetActive(WantBool(v, text)); });
    if (name == "activeInHierarchy") return OfValue(go->activeInHierarchy(), text);
    if (name == "name")
        return OfValue(go->name(), text, [go, text](const Value& v) { go->SetName(WantString(v, text)); });
    if (name == "tag")
        return OfValue(go->tag(), text, [go, text](const Value& v) { go->SetTag(WantString(v, text)); });
    if (name == "position")
        return OfValue(t->position(), text, [t, text](const Value& v) { t->SetPosition(WantVector(v, text)); });
    if (name == "localPosition")
        return OfValue(t->localPosition(), text,
                       [t, text](const Value& v) { t->SetLocalPosition(WantVector(v, text)); });
    if (name == "eulerAngles")
        return OfValue(t->eulerAngles(), text, [t, text](const Value& v) { t->SetEulerAngles(WantVector(v, text)); });
    if (name == "localScale")
        return OfValue(t->localScale(), text, [t, text](const Value& v) { t->SetLocalScale(WantVector(v, text)); });
    if (name == "childCount") return OfValue(t->childCount(), text);
    // Empty rather than an error, because the caller still has component types to try or its own
    // message to give.
    return std::nullopt;
}

// `node.name`.
ConsoleNode Member(const ConsoleNode& node, const std::string& name, const std::string& text) {
    if (node.kind == ConsoleNode::Kind::Missing) {
        // Asking for existence is the one member a Missing node answers, so tag:Boss.exists gives
        // false instead of throwing.
        if (name == "exists") return OfValue(false, text);
        // Copies the node to keep the original reason: after several further steps the message
        // still tells which part was absent first, while the text grows to the current step.
        ConsoleNode m = node;
        m.text = text;
        return m;
    }
    if (node.kind == ConsoleNode::Kind::Value) {
        const Value& v = node.value;
        if (v.kind() == Value::Kind::Object) {
            Object* o = v.asObject();
            if (!o) return name == "exists" ? OfValue(false, text) : Missing(text, node.text + " is null");
            // A reference field is followed by wrapping its target as an object or component node
            // and asking again. OfObject does not produce value nodes, so this recursion goes one
            // level deep. Until such a step is taken the node stays a value, which keeps the field
            // itself assignable.
            return Member(OfObject(o, node.text), name, text);
        }
        if (v.isNull()) return name == "exists" ? OfValue(false, text) : Missing(text, node.text + " is null");
        // Tested before lists and records, so a record member that is itself called "exists"
        // cannot be reached by this syntax.
        if (name == "exists") return OfValue(true, text);
        if (v.kind() == Value::Kind::List && name == "Count") return OfValue(static_cast<int>(v.asList().size()), text);
        if (v.kind() == Value::Kind::Record) {
            const Value* member = v.Member(name);
            if (!member) throw ConsoleError(node.text + " has no member '" + name + "'");
            std::function<void(const Value&)> set;
            if (node.set)
                set = [parent = node.set, record = v.asRecord(), name](const Value& nv) {
                    Value::RecordType copy = record;
                    for (auto& [key, value] : copy)
                        if (key == name) value = nv;
                    parent(Value(std::move(copy)));
                };
            return OfValue(*member, text, std::move(set));
        }
        if ((v.kind() == Value::Kind::Vector3 && (name == "x" || name == "y" || name == "z")) ||
            (v.kind() == Value::Kind::Vector2 && (name == "x" || name == "y"))) {
            // The letters are consecutive, so x, y and z become 0, 1 and 2. A Vector2 is widened
            // with z = 0 to share the code below; the condition above keeps axis 2 from being
            // asked of it.
            int axis = name[0] - 'x';
            Vector3 vec = v.kind() == Value::Kind::Vector3 ? v.asVector3()
                                                           : Vector3{v.asVector2().x, v.asVector2().y, 0.0f};
            float part = axis == 0 ? vec.x : axis == 1 ? vec.y : vec.z;
            std::function<void(const Value&)> set;
            if (node.set) {
                bool two = v.kind() == Value::Kind::Vector2;
                // Rebuilds the whole vector around the one changed part. With position (1, 2, 3),
                // setting .y to 5 sends (1, 5, 3) to the parent's setter; `two` narrows the result
                // again so that a Vector2 field receives its own kind.
                set = [parent = node.set, vec, axis, two, text](const Value& nv) {
                    if (!nv.isNumber()) throw ConsoleError(text + " takes a number, got " + nv.ToString());
                    Vector3 out = vec;
                    (axis == 0 ? out.x : axis == 1 ? out.y : out.z) = static_cast<float>(nv.asFloat());
                    parent(two ? Value(Vector2{out.x, out.y}) : Value(out));
                };
            }
            return OfValue(static_cast<double>(part), text, std::move(set));
        }
        throw ConsoleError(node.text + " is " + v.ToString() + ", which has no '" + name + "'");
    }

    // From here the node is an object or a component. A component looks at its own members first,
    // then at component types on its owner, then at the owner's properties; an object looks at its
    // properties first, then at component types.
    GameObject* go = node.object;
    if (node.kind == ConsoleNode::Kind::Component) {
        Component* c = node.component;
        if (name == "exists") return OfValue(true, text);
        if (name == "enabled")
            return OfValue(static_cast<bool>(c->enabled), text,
                           [c, text](const Value& v) { c->enabled = WantBool(v, text); });
        if (auto* animator = dynamic_cast<Animator*>(c)) {
            if (name == "state") return OfValue(animator->CurrentStateName(0), text);
            if (name == "inTransition") return OfValue(animator->IsInTransition(0), text);
        }
        if (const TypeInfo* type = c->type()) {
            // A reflected field wins over a component type or object property of the same name, so
            // a component with a field called "name" hides the object's name.
            if (const FieldInfo* f = type->FindField(name)) {
                return OfValue(f->get(c), text, [c, f, text](const Value& v) {
                    std::string error;
                    // The field's own setter decides whether the value fits; on refusal its
                    // explanation is prefixed with the reference and thrown.
                    if (!f->set(c, v, error)) throw ConsoleError(text + ": " + error);
                });
            }
        }
    } else if (auto p = ObjectProperty(go, name, text)) {
        return *p;
    }
    if (const TypeInfo* wanted = TypeRegistry::Find(name)) {
        if (Component* other = go->GetComponentByTypeName(wanted->name)) return OfObject(other, text);
        // A registered type that this object lacks is Missing, because the component may be added
        // later. A name that is no type at all falls through to a hard error, so a typo does not
        // keep `until` waiting.
        return Missing(text, "@" + go->Path() + " has no " + name);
    }
    if (node.kind == ConsoleNode::Kind::Component) {
        // Lets a component stand in for its object, so that a component reference followed by
        // .position reads the owner's transform. Objects have already tried this above.
        if (auto p = ObjectProperty(go, name, text)) return *p;
        throw ConsoleError(node.component->TypeName() + " has no field, component or property '" + name + "' (in " +
                           text + ")");
    }
    throw ConsoleError("@" + go->Path() + " has no property or component '" + name + "' (in " + text + ")");
}

// `index` is known to be 0 or more, as Reader::Index rejects the rest, so only the upper bound is
// checked here.
ConsoleNode Element(const ConsoleNode& node, long long index, const std::string& text) {
    if (node.kind == ConsoleNode::Kind::Missing) {
        ConsoleNode m = node;
        m.text = text;
        return m;
    }
    if (node.kind != ConsoleNode::Kind::Value || node.value.kind() != Value::Kind::List)
        throw ConsoleError(node.text + " is not a list, so it takes no [index]");
    const auto& list = node.value.asList();
    // Past the end counts as Missing rather than an error, since the list may grow: with 3
    // elements, [3] is the first index that is Missing.
    if (index >= static_cast<long long>(list.size()))
        return Missing(text, node.text + " has " + std::to_string(list.size()) + " elements");
    std::function<void(const Value&)> set;
    if (node.set)
        set = [parent = node.set, list, index](const Value& v) {
            Value::ListType copy = list;
            copy[static_cast<std::size_t>(index)] = v;
            parent(Value(std::move(copy)));
        };
    return OfValue(list[static_cast<std::size_t>(index)], text, std::move(set));
}

// Each value is read when the reference is resolved. An unknown member gives an empty result,
// which Resolve turns into an error; only timeScale and listenerVolume get a setter.
std::optional<ConsoleNode> Global(World& world, const std::string& scope, const std::string& member,
                                  const std::string& text) {
    if (scope == "Time") {
        if (member == "time") return OfValue(Time::time, text);
        if (member == "unscaledTime") return OfValue(Time::unscaledTime, text);
        if (member == "deltaTime") return OfValue(static_cast<double>(Time::deltaTime), text);
        if (member == "frameCount") return OfValue(Time::frameCount, text);
        if (member == "timeScale")
            return OfValue(static_cast<double>(Time::timeScale), text, [text](const Value& v) {
                // The kind is tested first so that asFloat sees only numbers. Negating the range
                // test also rejects NaN, which fails both comparisons and would slip through a
                // plain "below or above" check.
                if (!v.isNumber() || !(v.asFloat() >= 0 && v.asFloat() <= Time::kMaxTimeScale))
                    throw ConsoleError(text + " takes a number 0..100, got " + v.ToString());
                Time::timeScale = static_cast<float>(v.asFloat());
            });
    } else if (scope == "Audio") {
        if (member == "listenerVolume")
            return OfValue(static_cast<double>(AudioListener::volume), text, [text](const Value& v) {
                if (!v.isNumber() || !(v.asFloat() >= 0 && v.asFloat() <= 1))
                    throw ConsoleError(text + " takes a number 0..1, got " + v.ToString());
                AudioListener::volume = static_cast<float>(v.asFloat());
            });
    } else if (scope == "App") {
        if (member == "lastUrl") return OfValue(Application::lastUrl(), text);
        if (member == "quitRequested") return OfValue(Application::quitRequested(), text);
    } else if (scope == "Screen") {
        if (member == "width") return OfValue(Screen::width, text);
        if (member == "height") return OfValue(Screen::height, text);
    } else if (scope == "Target") {
        if (member == "frameRate") return OfValue(Application::targetFrameRate, text);
    } else if (scope == "Scene") {
        if (member == "index") return OfValue(world.activeScene().buildIndex(), text);
        if (member == "name") return OfValue(world.activeScene().name(), text);
        if (member == "loading") return OfValue(world.loading(), text);
    }
    return std::nullopt;
}

// `Animator.bool.<name>` / `Animator.trigger.<name>`: a parameter's value; setting a trigger true sets
// it, false resets it.
ConsoleNode AnimatorParameter(Animator& animator, bool trigger, Reader& r, std::string_view whole) {
    // Resolve has consumed the word bool or trigger already, so the reader must now stand on the
    // '.' before the parameter name.
    if (!r.Take('.')) throw ConsoleError(std::string("expected ") + (trigger ? "trigger" : "bool") + ".<name> in " + std::string(whole));
    std::string param = r.Identifier();
    std::string text(r.Consumed());
    if (!animator.HasParameter(param))
        throw ConsoleError("the Animator on @" + animator.gameObject()->Path() + " has no parameter '" + param + "'");
    // The setters need a pointer: capturing the reference by value would capture a copy of the
    // Animator.
    Animator* a = &animator;
    if (trigger)
        return OfValue(animator.IsTriggerSet(param), text, [a, param, text](const Value& v) {
            if (WantBool(v, text))
                a->SetTrigger(param);
            else
                a->ResetTrigger(param);
        });
    return OfValue(animator.GetBool(param), text, [a, param, text](const Value& v) { a->SetBool(param, WantBool(v, text)); });
}

// Must name the same scopes as the branches in Global: a scope missing here is reported as an
// unknown component type before Global is asked.
bool IsGlobalScope(const std::string& s) {
    return s == "Time" || s == "Scene" || s == "Audio" || s == "App" || s == "Screen" || s == "Target";
}

// The nth object, in scene order, that `match` accepts.
GameObject* NthObject(World& world, long long n, bool includeInactive, const std::function<bool(GameObject*)>& match) {
    GameObject* found = nullptr;
    long long seen = 0;
    world.ForEachObject(
        [&](GameObject* go) {
            // `seen` goes up only for accepted objects because of the order of the && terms. For n
            // = 1 the first match compares 0 with 1, and the second compares 1 with 1 and is kept.
            // The walk itself goes on, but once something is found the rest is skipped cheaply.
            if (!found && match(go) && seen++ == n) found = go;
        },
        includeInactive);
    return found;
}

// Index 0 is left out, so the message for a plain type name reads as it was typed.
std::string Ordinal(long long n) { return n == 0 ? "" : "[" + std::to_string(n) + "]"; }

}  // namespace

ConsoleNode ConsoleRef::Resolve(World& world, std::string_view text) {
    if (text.empty()) throw ConsoleError("expected a reference");
    Reader r(text);
    ConsoleNode node;
    // The index after a selector is optional, and leaving it out means the first match.
    auto index = [&]() -> long long { return r.Take('[') ? r.Index() : 0; };

    if (r.Take('@')) {
        // Only '.' ends a path, so a '[' belongs to the object's name here, unlike in the tag: and
        // name: forms; a dot inside a name needs quotes.
        std::string path = r.Name(".");
        if (path.empty()) throw ConsoleError("expected a hierarchy path after '@' in " + std::string(text));
        GameObject* go = world.FindByPath(path);
        node = go ? OfObject(go, std::string(r.Consumed())) : Missing(std::string(r.Consumed()), "no object at path '" + path + "'");
    } else if (r.TakePrefix("tag:") || r.TakePrefix("name:")) {
        // The prefix is already consumed, so the original text is examined to learn which of the
        // two it was.
        bool byTag = text.substr(0, 4) == "tag:";
        std::string key = r.Name(".[");
        if (key.empty()) throw ConsoleError("expected a " + std::string(byTag ? "tag" : "name") + " in " + std::string(text));
        long long n = index();
        // Tags are matched among active objects, names among inactive ones too, so name: can reach
        // an object in order to switch it on.
        GameObject* go = byTag ? NthObject(world, n, false, [&](GameObject* g) { return g->tag() == key; })
                               : NthObject(world, n, true, [&](GameObject* g) { return g->name() == key; });
        std::string sofar(r.Consumed());
        node = go ? OfObject(go, sofar)
                  : Missing(sofar, byTag ? "no active object with tag '" + key + "'" + (n ? " number " + std::to_string(n) : "")
                                         : "no object named '" + key + "'" + (n ? " number " + std::to_string(n) : ""));
    } else {
        std::string head = r.Identifier();
        if (head.empty()) throw ConsoleError("expected a reference, got '" + std::string(text) + "'");
        // Component types are looked up before globals, so a registered type named like a global
        // scope takes its place.
        const TypeInfo* type = TypeRegistry::Find(head);
        if (!type && IsGlobalScope(head)) {
            if (!r.Take('.')) throw ConsoleError(head + " needs a member, e.g. " + head + ".time");
            std::string member = r.Identifier();
            std::string sofar(r.Consumed());
            auto g = Global(world, head, member, sofar);
            if (!g) throw ConsoleError("unknown global '" + sofar + "'");
            node = *g;
        } else {
            if (!type) throw ConsoleError("unknown component type or global '" + head + "'");
            long long n = index();
            Component* found = nullptr;
            long long seen = 0;
            world.ForEachObject([&](GameObject* go) {
                if (found) return;
                for (auto& c : go->components())
                    if (c->type() && c->type()->IsA(type) && seen++ == n) {
                        found = c.get();
                        break;
                    }
            });
            std::string sofar(r.Consumed());
            node = found ? OfObject(found, sofar) : Missing(sofar, "no " + head + Ordinal(n) + " in the scene");
        }
    }

    // Every turn consumes at least a '.' or '[' or else throws, so the loop ends for any input.
    while (!r.AtEnd()) {
        if (r.Take('.')) {
            std::string name = r.Identifier();
            if (name.empty()) throw ConsoleError("expected a name after '.' in " + std::string(text));
            auto* animator = node.kind == ConsoleNode::Kind::Component ? dynamic_cast<Animator*>(node.component) : nullptr;
            // Caught before Member because these two words are syntax and not fields.
            // AnimatorParameter reads the following name from the same reader, so this turn uses
            // up two steps, as in Animator.bool.open.
            if (animator && (name == "bool" || name == "trigger")) {
                node = AnimatorParameter(*animator, name == "trigger", r, text);
                continue;
            }
            node = Member(node, name, std::string(r.Consumed()));
        } else if (r.Take('[')) {
            long long i = r.Index();
            node = Element(node, i, std::string(r.Consumed()));
        } else {
            throw ConsoleError("unexpected '" + std::string(1, r.Peek()) + "' in " + std::string(text));
        }
    }
    node.text = std::string(text);
    return node;
}

// Counts active objects only, for names as well, so name:N can count 0 while Resolve still finds
// an inactive object with that name.
int ConsoleRef::Count(World& world, std::string_view selector) {
    int n = 0;
    if (selector.substr(0, 4) == "tag:" || selector.substr(0, 5) == "name:") {
        bool byTag = selector.front() == 't';
        Reader r(selector.substr(byTag ? 4 : 5));
        // No stop characters: the whole rest is the key, dots and brackets included, so an [index]
        // is not understood here.
        std::string key = r.Name("");
        world.ForEachObject([&](GameObject* go) { n += (byTag ? go->tag() : go->name()) == key; }, false);
        return n;
    }
    const TypeInfo* type = TypeRegistry::Find(std::string(selector));
    if (!type) throw ConsoleError("count takes tag:T, name:N or a component type, got '" + std::string(selector) + "'");
    world.ForEachObject(
        [&](GameObject* go) {
            // Adds one per matching component, so an object carrying two of them adds 2. The null
            // test must come first because IsA is called through that pointer.
            for (auto& c : go->components()) n += c->type() && c->type()->IsA(type);
        },
        false);
    return n;
}

}  // namespace engine
