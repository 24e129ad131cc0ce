/*
 * Turns scene, template and build-list JSON into plain descriptions, checking shapes, names and
 * reflected field types on the way; no object is created by the parsing itself. The public
 * functions parse the file and walk it with a Reader, whose checks throw JsonChecker::Error at the
 * first problem; they catch it and return false with one line of text. Objects are read
 * recursively, and a use of a template loads that template through DataLibrary, which re-enters
 * ReadTemplate with a Reader of its own. What depends on built objects, such as references, is
 * kept as text in a ValueDesc, while other values are converted at once.
 */
#include "engine/data/DataReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <system_error>

#include "engine/data/DataLibrary.h"
#include "engine/data/JsonChecker.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonTemplate.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
using Json = nlohmann::json;

// Deeper than any authored hierarchy; past it the data is broken, not deep.
constexpr int kMaxDepth = 64;

const std::initializer_list<const char*> kObjectKeys = {"name",     "tag",       "active",     "layer",
                                                        "id",       "transform", "components", "children",
                                                        "template", "overrides", "remove"};
// No "template", "overrides" or "remove": an override changes an object the copy already has, so
// it cannot be an instance itself. Its children are read as full objects and may be.
const std::initializer_list<const char*> kOverrideKeys = {"name", "tag",       "active",     "layer",
                                                          "id",   "transform", "components", "children"};
const std::initializer_list<const char*> kTransformKeys = {"position", "rotation", "scale"};
// "index" passes the key check for any component; ReadComponent then refuses it outside an
// override or a template instance.
const std::initializer_list<const char*> kComponentKeys = {"type", "index", "enabled", "fields"};

// `inner` lies in (or is) the subtree that `outer` names.
bool Within(const CopyPath& inner, const CopyPath& outer) {
    // Compares whole names, not characters: "Body/Hands" lies in "Body", "BodyArmor" does not. The
    // size test comes first because std::equal would otherwise read past the end of a shorter
    // inner path.
    return inner.names.size() >= outer.names.size() &&
           std::equal(outer.names.begin(), outer.names.end(), inner.names.begin());
}

// What a JSON value is, for the "got ..." part of messages.
std::string Got(const Json& j) {
    return j.type_name();
}

// JsonFile::Read, with the chain of templates being loaded after any error.
bool ReadJson(const fs::path& file, const std::string& display, Json& doc, std::string& error) {
    if (JsonFile::Read(file, display, doc, error)) return true;
    error += DataLibrary::UseChain();
    return false;
}

// One Reader serves one document. It gathers ids over the whole object tree, so a second document
// read with the same instance would clash with the ids of the first. Its checks rely on Fail
// throwing: the code after a failed check assumes the value has the right shape.
class Reader : public JsonChecker {
  public:
    Reader(std::string display, bool inTemplate) : JsonChecker(std::move(display)), inTemplate_(inTemplate) {}

    // Fields and vectors hold floats: a number past their range is refused rather than cast (undefined).
    float Float(const Json& j, const std::string& path) const {
        if (!j.is_number()) Fail(path, "expected a number, got " + Got(j));
        double v = j.get<double>();
        // Written as a negated "<=" so that NaN, for which comparisons are false, is refused too.
        // FLT_MAX is about 3.4e38, so 1e39 fails here although it is a valid double.
        if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) Fail(path, "number out of range: " + JsonFile::Excerpt(j));
        return static_cast<float>(v);
    }
    // An array of `min` to `max` numbers, described as `shape` in messages.
    std::vector<float> Numbers(const Json& j, const std::string& path, std::size_t min, std::size_t max,
                               const std::string& shape) const {
        if (!j.is_array()) Fail(path, "expected " + shape + ", got " + Got(j));
        // Both bounds are inclusive: a colour passes 3 and 4, a vector the same number twice.
        // Callers index the result without a further size check, relying on this one.
        if (j.size() < min || j.size() > max)
            Fail(path, "expected " + shape + ", got an array of " + std::to_string(j.size()));
        std::vector<float> out;
        for (std::size_t i = 0; i < j.size(); ++i) {
            out.push_back(Float(j[i], JsonFile::Child(path, i)));
        }
        return out;
    }
    Vector3 Vec3(const Json& j, const std::string& path, const std::string& shape) const {
        std::vector<float> n = Numbers(j, path, 3, 3, shape);
        return {n[0], n[1], n[2]};
    }

    // Reads one object and, through its children, the tree below it. The template comes first
    // whatever the key order in the file, because it decides whether a name is required and
    // whether the components change those of a copy.
    ObjectDesc ReadObject(const Json& j, const std::string& path, int depth) {
        ExpectObject(j, path, "an object");
        // The root has depth 0, so an object 64 levels below it is still read and one at 65 is
        // refused. This bounds the recursion between ReadObject and ReadValues. A nested template
        // starts again at 0 in its own file.
        if (depth > kMaxDepth)
            Fail(path, "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
        Keys(j, path, kObjectKeys);
        ObjectDesc desc;
        desc.where = Where(path);
        // Loads the template completely, including the templates it uses, before the rest of this
        // object is looked at. A null base afterwards means a plain object.
        if (auto it = j.find("template"); it != j.end())
            desc.base = TemplateUse(*it, JsonFile::Child(path, "template"));
        ReadValues(j, path, depth, desc.base != nullptr, !desc.base, desc);
        // Throws through Fail, so the reads that follow its calls are reached only with a base
        // set.
        auto instanceOnly = [&](const char* key) {
            Fail(JsonFile::Child(path, key), std::string("\"") + key +
                                                 "\" is only for a template instance (an object with "
                                                 "\"template\")");
        };
        if (auto it = j.find("overrides"); it != j.end()) {
            if (!desc.base) instanceOnly("overrides");
            ReadOverrides(*it, JsonFile::Child(path, "overrides"), depth, desc);
        }
        if (auto it = j.find("remove"); it != j.end()) {
            if (!desc.base) instanceOnly("remove");
            ReadRemoves(*it, JsonFile::Child(path, "remove"), desc);
        }
        // Needs both lists complete, hence last. For a plain object both are empty and nothing is
        // checked.
        CheckOverridesKept(desc, path);
        return desc;
    }

  private:
    // The keys an object and an override share. `overriding`: its components change those of a copy.
    void ReadValues(const Json& j, const std::string& path, int depth, bool overriding, bool needsName,
                    ObjectDesc& desc) {
        // A key that is absent leaves its member of desc untouched, so later steps can tell "not
        // given" from a given value. Only the name can be mandatory, and only for an object
        // without a template.
        if (auto it = j.find("name"); it != j.end()) {
            std::string p = JsonFile::Child(path, "name");
            desc.name = String(*it, p, "a name");
            // ReadCopyPath splits at '/', so an object named "A/B" would be looked for as B inside
            // A and could not be reached by a path.
            if (desc.name->find('/') != std::string::npos)
                Fail(p, "a name cannot contain '/' (it separates the names in a path)");
        } else if (needsName) {
            Fail(path, "missing key 'name' (every object has one, unless it is a \"template\" instance)");
        }
        if (auto it = j.find("tag"); it != j.end())
            desc.tag = String(*it, JsonFile::Child(path, "tag"), "a tag");
        if (auto it = j.find("active"); it != j.end())
            desc.active = Bool(*it, JsonFile::Child(path, "active"));
        if (auto it = j.find("layer"); it != j.end()) desc.layer = Int(*it, JsonFile::Child(path, "layer"));
        if (auto it = j.find("id"); it != j.end()) {
            std::string p = JsonFile::Child(path, "id");
            desc.id = String(*it, p, "an id");
            // On a duplicate, emplace keeps the old entry and returns it, which gives the message
            // the place of the first use. Ids in children and overrides share this map; those of a
            // used template do not, as its file has its own Reader.
            auto [first, fresh] = ids_.emplace(desc.id, p);
            if (!fresh) Fail(p, "duplicate id '" + desc.id + "' (first given at " + first->second + ")");
        }
        if (auto it = j.find("transform"); it != j.end()) {
            std::string p = JsonFile::Child(path, "transform");
            ExpectObject(*it, p, "an object {\"position\", \"rotation\", \"scale\"}");
            Keys(*it, p, kTransformKeys);
            // The three parts are independent: {"scale": [2, 2, 2]} leaves position and rotation
            // as not given.
            if (auto v = it->find("position"); v != it->end())
                desc.position = Vec3(*v, JsonFile::Child(p, "position"), "[x, y, z] in metres");
            if (auto v = it->find("rotation"); v != it->end())
                desc.rotation = Vec3(*v, JsonFile::Child(p, "rotation"), "Euler angles [x, y, z] in degrees");
            if (auto v = it->find("scale"); v != it->end())
                desc.scale = Vec3(*v, JsonFile::Child(p, "scale"), "[x, y, z]");
        }
        if (auto it = j.find("components"); it != j.end()) {
            std::string p = JsonFile::Child(path, "components");
            if (!it->is_array()) Fail(p, "expected an array of components, got " + Got(*it));
            // Counts the components of each type within this one array. It is new for every object
            // and override, so ordinals start from 0 in each.
            std::map<const TypeInfo*, int> seen;
            for (std::size_t i = 0; i < it->size(); ++i)
                desc.components.push_back(ReadComponent((*it)[i], JsonFile::Child(p, i), overriding, seen));
        }
        if (auto it = j.find("children"); it != j.end()) {
            std::string p = JsonFile::Child(path, "children");
            if (!it->is_array()) Fail(p, "expected an array of objects, got " + Got(*it));
            // Children are full objects even inside an override: they need a name or a template,
            // and their components are additions unless they are instances themselves.
            for (std::size_t i = 0; i < it->size(); ++i)
                desc.children.push_back(ReadObject((*it)[i], JsonFile::Child(p, i), depth + 1));
        }
    }

    // "Body/Hands": names from the copy's root, as Transform::Find takes them.
    CopyPath ReadCopyPath(const std::string& text, const std::string& path) const {
        auto bad = [&](const std::string& why) {
            Fail(path, "bad path '" + text + "': " + why +
                           " (a path names objects from the copy's root down, such as \"Body/Hands\")");
        };
        // Must come before the look at text[0]. Since bad throws, the loop below starts with a
        // text that is not empty and does not begin with '/'.
        if (text.empty()) bad("it is empty");
        if (text[0] == '/') bad("it starts with '/'");
        CopyPath out;
        out.text = text;
        std::size_t start = 0;
        // Cuts one name per round. "Body/Hands" gives "Body" from 0 to 4, then start is 5, no
        // slash is found and "Hands" runs to the end. In "Body/" the second round has start and
        // end both at 5, which is the "ends with" case; in "A//B" it finds the slash at 2, right
        // at start, which is the empty name.
        while (true) {
            std::size_t slash = text.find('/', start);
            std::size_t end = slash == std::string::npos ? text.size() : slash;
            if (end == start)
                bad(slash == std::string::npos ? "it ends with '/'" : "an empty name between slashes");
            out.names.push_back(text.substr(start, end - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return out;
    }

    // {"Body/Hands": {...}, ...}; the object's order does not matter, as every path names the copy as
    // its template builds it.
    void ReadOverrides(const Json& j, const std::string& path, int depth, ObjectDesc& desc) {
        ExpectObject(j, path, "an object of overrides by path inside the copy {\"Body/Hands\": {...}}");
        // The paths are checked for form only. Whether the copy has such an object cannot be told
        // from here, so o.values.where keeps the place in the file along with the values.
        for (const auto& [key, value] : j.items()) {
            const std::string p = JsonFile::Child(path, key);
            OverrideDesc o;
            o.path = ReadCopyPath(key, p);
            ExpectObject(value, p, "an override {\"name\", \"transform\", \"components\", ...}");
            Keys(value, p, kOverrideKeys);
            o.values.where = Where(p);
            // The components change existing ones, and the name may be left out. The depth goes up
            // by one so that children added through overrides count towards the nesting limit.
            ReadValues(value, p, depth + 1, true, false, o.values);
            desc.overrides.push_back(std::move(o));
        }
    }

    // ["Body/Carry", ...]: no entry twice or inside another, and nothing overridden inside any. Checked
    // on the paths alone: one path names one object, so a path inside another names an object inside it.
    void ReadRemoves(const Json& j, const std::string& path, ObjectDesc& desc) {
        if (!j.is_array()) Fail(path, "expected an array of paths inside the copy, got " + Got(j));
        // Runs parallel to desc.removes: paths[i] is the place of removes[i]. This relies on
        // desc.removes being empty on entry, as it is for the fresh desc of ReadObject.
        std::vector<std::string> paths;  // JSON path of each entry, for messages
        for (std::size_t i = 0; i < j.size(); ++i) {
            paths.push_back(JsonFile::Child(path, i));
            RemoveDesc r;
            r.path = ReadCopyPath(
                String(j[i], paths.back(), "a path inside the copy, such as \"Body/Carry\""), paths.back());
            r.where = Where(paths.back());
            desc.removes.push_back(std::move(r));
        }
        // A second pass over all pairs, because the outer path may come later in the list: in
        // ["Body/Hands", "Body"] the clash is found at i = 0, k = 1.
        for (std::size_t i = 0; i < desc.removes.size(); ++i) {
            const CopyPath& inner = desc.removes[i].path;
            for (std::size_t k = 0; k < desc.removes.size(); ++k) {
                const CopyPath& outer = desc.removes[k].path;
                if (k == i || !Within(inner, outer)) continue;
                // Within together with equal length means the same path. Only the later of the two
                // is reported: for two equal entries, i = 0 skips k = 1, and i = 1 then fails
                // naming entry 0 as the first.
                if (inner.names.size() == outer.names.size()) {
                    if (k < i)
                        Fail(paths[i], "'" + inner.text + "' is removed twice (first at " + paths[k] + ")");
                    continue;
                }
                Fail(paths[i], "'" + inner.text + "' lies in '" + outer.text +
                                   "', which is removed whole (at " + paths[k] + ")");
            }
        }
    }

    // No override may name an object that the same instance removes, or one inside it.
    void CheckOverridesKept(const ObjectDesc& desc, const std::string& path) const {
        // The test goes one way only. Overriding "Body" while removing "Body/Carry" is allowed, as
        // "Body" stays; overriding "Body/Carry/Box" is not.
        for (const OverrideDesc& o : desc.overrides) {
            for (std::size_t k = 0; k < desc.removes.size(); ++k) {
                const CopyPath& removed = desc.removes[k].path;
                if (!Within(o.path, removed)) continue;
                std::string what =
                    o.path.names.size() == removed.names.size()
                        ? "'" + o.path.text + "' is removed"
                        : "'" + o.path.text + "' lies in '" + removed.text + "', which is removed";
                // o.path.text is the override's key unchanged, so this rebuilds the same JSON path
                // that ReadOverrides used for it.
                Fail(JsonFile::Child(JsonFile::Child(path, "overrides"), o.path.text),
                     what + " by this instance (at " + JsonFile::Child(JsonFile::Child(path, "remove"), k) +
                         "): there is nothing left to override");
            }
        }
    }

    // Checks one component against the reflected type and reads its fields. `seen` is shared by
    // the components of one array and is updated here, so they must be read in file order.
    ComponentDesc ReadComponent(const Json& j, const std::string& path, bool overriding,
                                std::map<const TypeInfo*, int>& seen) {
        ExpectObject(j, path, "a component {\"type\": ..., \"fields\": {...}}");
        Keys(j, path, kComponentKeys);
        const std::string typePath = JsonFile::Child(path, "type");
        const std::string typeName = String(Member(j, path, "type"), typePath, "a component type name");
        // Tested before the registry lookup, so the hint about the "transform" key appears whether
        // or not a type of that name is registered.
        if (typeName == "Transform")
            Fail(typePath,
                 "Transform is built into every object: set it with the object's \"transform\" key");
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) {
            std::vector<std::string> known;
            for (const TypeInfo* t : TypeRegistry::All()) known.push_back(t->name);
            Fail(typePath, "unknown component type '" + typeName + "'" + JsonFile::Suggest(typeName, known));
        }
        // A type without a factory is known by name but cannot be instantiated, so it is refused
        // here, before any object is built.
        if (!type->factory) Fail(typePath, "'" + typeName + "' cannot be added: it is an abstract class");
        ComponentDesc desc;
        desc.type = type;
        // A missing map entry starts at 0, so the first component of a type gets 0: types A, B, A
        // get ordinals 0, 0, 1. The count goes up even when "index" is given.
        desc.ordinal = seen[type]++;
        if (auto it = j.find("index"); it != j.end()) {
            std::string p = JsonFile::Child(path, "index");
            if (!overriding) Fail(p, "index is only for overriding a template's component");
            desc.index = Int(*it, p);
            if (*desc.index < 0) Fail(p, "expected an index of 0 or more, got " + JsonFile::Excerpt(*it));
            // Holds the place of the index itself rather than of the component, so that a message
            // about the index can point at it.
            desc.indexWhere = Where(p);
        }
        if (auto it = j.find("enabled"); it != j.end())
            desc.enabled = Bool(*it, JsonFile::Child(path, "enabled"));
        if (auto it = j.find("fields"); it != j.end()) {
            std::string p = JsonFile::Child(path, "fields");
            ExpectObject(*it, p, "an object of field values");
            // The declared type of the field decides how its value is read. Only fields present in
            // the data enter desc.fields, so one left out stays as the component or the template
            // has it.
            for (const auto& [name, value] : it->items()) {
                std::string fp = JsonFile::Child(p, name);
                const FieldInfo* field = type->FindField(name);
                if (!field) {
                    std::vector<std::string> known;
                    for (const FieldInfo* f : type->AllFields()) known.push_back(f->name);
                    Fail(fp, "unknown field '" + name + "' on " + typeName + JsonFile::Suggest(name, known));
                }
                desc.fields.push_back({name, ReadValue(value, field->type, fp)});
            }
        }
        return desc;
    }

    // Converts one JSON value to the declared type. The result is either complete in `ready` with
    // the kind left at its default, or marked as a kind that has to be resolved once objects
    // exist. `where` is set first, so both forms know their place in the file.
    ValueDesc ReadValue(const Json& j, const TypeDesc& type, const std::string& path) {
        ValueDesc v;
        v.where = Where(path);
        using K = Value::Kind;
        switch (type.kind) {
            case K::Bool:
                v.ready = Bool(j, path);
                break;
            case K::Int:
                v.ready = Int(j, path);
                break;
            case K::Float:
                v.ready = Float(j, path);
                break;
            case K::String:
                if (!j.is_string()) Fail(path, "expected a string, got " + Got(j));
                v.ready = j.get<std::string>();
                // The choice is kept as its name, a string; only membership in the list is checked
                // here.
                if (type.choices) CheckChoice(j.get<std::string>(), type, path);
                break;
            case K::Vector2: {
                std::vector<float> n = Numbers(j, path, 2, 2, "[x, y]");
                v.ready = Vector2{n[0], n[1]};
                break;
            }
            case K::Vector3:
                // A quaternion field has this kind as well. Its type name changes only the wording
                // of the message: the three numbers are stored as the degrees given, not converted
                // here.
                v.ready = Vec3(j, path,
                               type.name == "Quaternion" ? "Euler angles [x, y, z] in degrees" : "[x, y, z]");
                break;
            case K::Color: {
                std::vector<float> n = Numbers(j, path, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
                // Three numbers mean an opaque colour: alpha becomes 1.
                v.ready = Color{n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
                break;
            }
            case K::Object:
                // Null is a valid "no object" and leaves v as it was constructed, so it counts as
                // ready and does not hold back a list that contains it.
                if (j.is_null()) break;
                if (!j.is_string())
                    Fail(path, "expected a reference to a " + type.name +
                                   " (a path such as \"Canvas/Panel\", \"#id\" or null), got " + Got(j));
                // The object may not exist yet, so the text is kept together with what is needed
                // to resolve it: the adapter of the field's type and the type name for messages.
                v.kind = ValueDesc::Kind::Reference;
                v.text = j.get<std::string>();
                v.adapt = type.adapt;
                v.wanted = type.name;
                CheckReference(v.text, path);
                break;
            case K::Asset: {
                if (j.is_null()) break;
                if (!j.is_string())
                    Fail(path, "expected the name of a " + type.name + " or null, got " + Got(j));
                std::string name = j.get<std::string>();
                std::string error;
                if (type.name == "Template") {
                    if (!DataLibrary::IsSafeTemplateName(name))
                        Fail(path,
                             "bad template name '" + name + "' (" + DataLibrary::kTemplateNameRule + ")");
                    // True for any template on the reading stack, not just the innermost: when A's
                    // field names B and B's field names A, the second is deferred. Loading it here
                    // would end in a cycle error. TemplateUse treats the same case as an error,
                    // because there the copy would contain itself.
                    if (DataLibrary::IsLoading(name)) {  // names itself: looked up when the field is built
                        v.kind = ValueDesc::Kind::Asset;
                        v.text = name;
                        v.assetType = type.name;
                        break;
                    }
                    AssetValue asset = DataLibrary::LoadTemplateAt(name, v.where, error);
                    // The text already has the file, the place and the chain of uses, so it is
                    // thrown as it is; Fail would put a second place on it. Other asset loaders
                    // return a bare message, which does go through Fail below.
                    if (!asset.data) throw JsonChecker::Error(error);
                    v.ready = asset;
                } else {
                    AssetValue asset = AssetRegistry::Load(type.name, name, error);
                    if (!asset.data) Fail(path, error);
                    v.ready = asset;
                }
                break;
            }
            case K::List: {
                if (j.is_null()) break;
                if (!j.is_array()) Fail(path, "expected an array (" + type.name + "), got " + Got(j));
                if (!type.element) Fail(path, "the field's element type is not known");
                for (std::size_t i = 0; i < j.size(); ++i)
                    v.items.push_back(ReadValue(j[i], *type.element, JsonFile::Child(path, i)));
                // An empty array also goes through here and becomes a ready empty list, which
                // differs from null above.
                Collapse(v, ValueDesc::Kind::List);
                break;
            }
            case K::Record:
                ReadRecord(j, type, path, v);
                break;
            // A declared kind of Null stands for "any plain value", so the JSON itself decides the
            // type.
            case K::Null:
                ReadAny(j, path, v);
                break;
            default:
                Fail(path, "a field of type " + type.name + " cannot be set from data");
        }
        return v;
    }

    // Items read into `v.items` become one ready value when none of them waits for the objects.
    static void Collapse(ValueDesc& v, ValueDesc::Kind pendingKind) {
        // Inner lists and records have been collapsed before their parent gets here, so a nest
        // without references ends as one Value. A single pending item anywhere keeps the
        // containers around it pending, with their items and places intact.
        bool ready = true;
        for (const ValueDesc& item : v.items) ready = ready && item.kind == ValueDesc::Kind::Ready;
        if (!ready) {
            v.kind = pendingKind;
            return;
        }
        // A record needs names and items to match by position; ReadRecord pushes one of each per
        // member. With {"x": 1, "y": 2}, members[0] is "x" and items[0] holds its value.
        if (pendingKind == ValueDesc::Kind::Record) {
            Value::RecordType members;
            for (std::size_t i = 0; i < v.items.size(); ++i)
                members.emplace_back(v.members[i], std::move(v.items[i].ready));
            v.ready = std::move(members);
        } else {
            Value::ListType items;
            for (ValueDesc& item : v.items) items.push_back(std::move(item.ready));
            v.ready = std::move(items);
        }
        // The values have been moved out, so the leftovers are dropped. A ready ValueDesc thus has
        // no items or members.
        v.items.clear();
        v.members.clear();
    }

    // {"member": value, ...}: every member known and of its type; members left out keep their defaults.
    void ReadRecord(const Json& j, const TypeDesc& type, const std::string& path, ValueDesc& v) {
        if (!type.members) Fail(path, "the record's members are not known");
        const std::vector<RecordMemberDesc>& members = *type.members;
        std::vector<std::string> names;
        for (const RecordMemberDesc& m : members) names.push_back(m.name);
        // Null is refused here, unlike for a list or a reference: a record has to be written as an
        // object.
        if (!j.is_object())
            Fail(path, "expected a " + type.name + " {" + JsonFile::JoinNames(names) + "}, got " + Got(j));
        // nlohmann::json iterates an object in sorted key order, so v.members follows that order
        // and not the declared one. Code using it has to go by name.
        for (const auto& [key, value] : j.items()) {
            const std::string& name = key;  // clang 14 lambdas cannot capture a structured binding
            auto m = std::find_if(members.begin(), members.end(),
                                  [&](const RecordMemberDesc& d) { return d.name == name; });
            if (m == members.end()) {
                // An empty hint means no close match was found; the message then lists all the
                // members instead.
                std::string hint = JsonFile::Suggest(key, names);
                Fail(JsonFile::Child(path, key),
                     "unknown member '" + key + "' of " + type.name +
                         (hint.empty() ? " (expected one of: " + JsonFile::JoinNames(names) + ")" : hint));
            }
            v.members.push_back(key);
            v.items.push_back(ReadValue(value, m->type, JsonFile::Child(path, key)));
        }
        // Runs after the loop, so a misspelt required member is reported as unknown, with a
        // suggestion, rather than as missing. Only presence counts: a member given as null passes
        // this test.
        for (const RecordMemberDesc& m : members)
            if (m.required && !j.contains(m.name))
                Fail(path, "missing member '" + m.name + "' of " + type.name);
        Collapse(v, ValueDesc::Kind::Record);
    }

    // A value of any plain type (a binding's argument). A reference is written {"ref": "Canvas/Panel"}, so
    // that a string stays a string.
    void ReadAny(const Json& j, const std::string& path, ValueDesc& v) {
        if (j.is_null()) return;
        if (j.is_boolean()) {
            // Integers have to be tested before numbers in general, since is_number is true for
            // both: 3 becomes an int and 3.0 a float.
            v.ready = j.get<bool>();
        } else if (j.is_number_integer()) {
            v.ready = Int(j, path);
        } else if (j.is_number()) {
            v.ready = Float(j, path);
        } else if (j.is_string()) {
            v.ready = j.get<std::string>();
        } else if (j.is_array()) {
            for (std::size_t i = 0; i < j.size(); ++i) {
                // The item is created first and filled in place. The recursive call adds only to
                // that item's own list, so the reference to it stays valid while this vector is
                // not growing.
                v.items.emplace_back();
                v.items.back().where = Where(JsonFile::Child(path, i));
                ReadAny(j[i], JsonFile::Child(path, i), v.items.back());
            }
            Collapse(v, ValueDesc::Kind::List);
        } else {
            // Only objects are left here. One must have "ref" as its single key, so {"ref":
            // "Door", "x": 1} and {} are both refused. Null is no reference either; a plain null
            // was handled at the top.
            auto ref = j.find("ref");
            if (j.size() != 1 || ref == j.end())
                Fail(path, "expected a plain value or a reference {\"ref\": \"Canvas/Panel\"}, got " +
                               (j.size() == 1 ? "an object with key '" + j.begin().key() + "'" : Got(j)));
            const std::string refPath = JsonFile::Child(path, "ref");
            if (!ref->is_string())
                Fail(refPath,
                     "expected a reference (a path such as \"Canvas/Panel\" or \"#id\"), got " + Got(*ref));
            v.kind = ValueDesc::Kind::Reference;
            v.text = ref->get<std::string>();
            v.wanted = "object";
            // Points messages about the reference at the "ref" value instead of the object around
            // it.
            v.where = Where(refPath);
            CheckReference(v.text, refPath);
        }
    }

    void CheckChoice(const std::string& name, const TypeDesc& type, const std::string& path) const {
        const std::vector<std::string>& choices = *type.choices;
        // The match is exact, including case. A near miss falls through to the suggestion.
        if (std::find(choices.begin(), choices.end(), name) != choices.end()) return;
        std::string hint = JsonFile::Suggest(name, choices);
        Fail(path, "unknown " + type.name + " '" + name + "'" +
                       (hint.empty() ? " (expected one of: " + JsonFile::JoinNames(choices) + ")" : hint));
    }

    // The shape of a reference; whether it names an object is known once the objects are built.
    void CheckReference(const std::string& text, const std::string& path) const {
        if (text.empty()) Fail(path, "empty reference (use null for none)");
        auto bad = [&](const std::string& why) { Fail(path, "bad reference '" + text + "': " + why); };
        // An id is only checked for being there at all; the rest of the text, slashes included, is
        // not split into names.
        if (text[0] == '#') {
            if (text.size() == 1) bad("no id after '#'");
            return;
        }
        // One leading '/' is allowed and cut off before the names are checked. What is left of "/"
        // alone is empty, which is accepted in a template only.
        std::string rest = text[0] == '/' ? text.substr(1) : text;
        if (rest.empty()) {
            if (!inTemplate_) bad("'/' names no object in a scene; start from a root object's name");
            return;
        }
        std::size_t start = 0;
        while (true) {
            std::size_t slash = rest.find('/', start);
            // Covers leading, doubled and trailing slashes alike. "A/" has start 2 equal to the
            // size, and "//A" leaves "/A", whose slash is at start 0.
            if ((slash == std::string::npos ? rest.size() : slash) == start)
                bad("an empty name between slashes");
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
    }

    // Finds the template an object is a copy of, loading it when it is not cached. The result is
    // not null: every failure throws.
    std::shared_ptr<const JsonTemplate> TemplateUse(const Json& j, const std::string& path) const {
        std::string name = String(j, path, "a template name");
        if (!DataLibrary::IsSafeTemplateName(name))
            Fail(path, "bad template name '" + name + "' (" + DataLibrary::kTemplateNameRule + ")");
        // Checked before loading so that the message gets this place in the file. The current
        // template is on the stack already, so an object inside A that uses A is caught as "A ->
        // A".
        if (DataLibrary::IsLoading(name)) Fail(path, "template cycle " + DataLibrary::CycleText(name));
        std::string error;
        AssetValue asset = DataLibrary::LoadTemplateAt(name, Where(path), error);
        if (!asset.data) throw JsonChecker::Error(error);
        // Two steps, because asset.data is a pointer to void made from a TemplateSource pointer
        // and may only be cast back to that same type. The dynamic cast then gives null for a
        // TemplateSource of another class.
        auto made = std::dynamic_pointer_cast<const JsonTemplate>(
            std::static_pointer_cast<const TemplateSource>(asset.data));
        if (!made) Fail(path, "template '" + name + "' was not read from a data file");
        return made;
    }

    // Every message about a file read for a template names the templates that use it.
    std::string Context() const override { return DataLibrary::UseChain(); }

    // Matters only to CheckReference, for the reference "/".
    bool inTemplate_;
    std::map<std::string, std::string> ids_;  // id -> JSON path where it was given
};
}  // namespace

// Roots are appended as they are read, so after a failure the scene may hold its file name and the
// objects before the broken one. Pass an empty SceneDesc and use it only when this returns true.
bool DataReader::ReadScene(const fs::path& file, SceneDesc& scene, std::string& error) {
    scene.file = DataLibrary::DisplayName(file);
    Json doc;
    if (!ReadJson(file, scene.file, doc, error)) return false;
    try {
        Reader reader(scene.file, false);
        reader.ExpectObject(doc, "", "a scene {\"objects\": [...]}");
        reader.Keys(doc, "", {"objects"});
        const Json& objects = reader.Member(doc, "", "objects");
        if (!objects.is_array()) reader.Fail("/objects", "expected an array of objects, got " + Got(objects));
        // Ids are shared by all the roots, as one Reader reads the whole scene; the depth starts
        // at 0 for each.
        for (std::size_t i = 0; i < objects.size(); ++i)
            scene.roots.push_back(reader.ReadObject(objects[i], JsonFile::Child("/objects", i), 0));
    } catch (const JsonChecker::Error& e) {
        error = e.what();
        return false;
    }
    return true;
}

// DataLibrary::LoadTemplate puts the template's name on the reading stack before calling this; the
// cycle checks and the chain in messages depend on it.
bool DataReader::ReadTemplate(const fs::path& file, ObjectDesc& root, std::string& error) {
    const std::string display = DataLibrary::DisplayName(file);
    Json doc;
    if (!ReadJson(file, display, doc, error)) return false;
    try {
        Reader reader(display, true);
        reader.ExpectObject(doc, "", "a template {\"object\": {...}}");
        reader.Keys(doc, "", {"object"});
        // Assigned only after the whole tree has been read, so a failure inside it leaves root as
        // it was.
        root = reader.ReadObject(reader.Member(doc, "", "object"), "/object", 0);
    } catch (const JsonChecker::Error& e) {
        error = e.what();
        return false;
    }
    return true;
}

// Reads the list of scenes in order, one slot per entry. A slot holds pairs of action name and
// file; a plain file gets an empty action name. `slots` is replaced only when the whole list is
// good.
bool DataReader::ReadBuildSlots(const fs::path& dataRoot, std::vector<BuildSlot>& slots, std::string& error) {
    const fs::path file = dataRoot / "build.json";
    const std::string display = DataLibrary::DisplayName(file);
    Json doc;
    if (!ReadJson(file, display, doc, error)) return false;
    std::vector<BuildSlot> out;
    try {
        Reader reader(display, false);
        reader.ExpectObject(doc, "", "a build list {\"scenes\": [...]}");
        reader.Keys(doc, "", {"scenes"});
        const Json& list = reader.Member(doc, "", "scenes");
        if (!list.is_array() || list.empty())
            reader.Fail("/scenes", "expected a non-empty array of scenes, got " +
                                       (list.is_array() ? std::string("an empty one") : Got(list)));
        // Joins the file to the data folder, makes it absolute and normal, and fails at the
        // entry's own place if it is not an existing file.
        auto scene = [&](const Json& j, const std::string& path) {
            std::string rel = reader.String(j, path, "a scene file relative to the data folder");
            fs::path abs = fs::absolute(dataRoot / rel).lexically_normal();
            std::error_code ec;
            if (!fs::is_regular_file(abs, ec)) reader.Fail(path, "no scene file '" + rel + "'");
            return abs;
        };
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            const std::string path = JsonFile::Child("/scenes", i);
            // The reference stays valid through this round, since `out` grows only at the start of
            // the next one.
            BuildSlot& slot = out.emplace_back();
            if (entry.is_string()) {
                slot.emplace_back("", scene(entry, path));
                continue;
            }
            // An empty object is refused, so a finished slot has at least one file.
            if (!entry.is_object() || entry.empty())
                reader.Fail(path,
                            "expected a scene file or a choice by action {\"rescue\": file, ...}, got " +
                                (entry.is_object() ? std::string("an empty object") : Got(entry)));
            // Every choice is checked, so a broken one shows whichever action is played.
            for (const auto& [name, value] : entry.items())
                slot.emplace_back(name, scene(value, JsonFile::Child(path, name)));
        }
    } catch (const JsonChecker::Error& e) {
        error = e.what();
        return false;
    }
    slots = std::move(out);
    return true;
}

// Picks one scene per slot, in slot order. Plain slots ignore the action, so a list made of them
// alone accepts any action; a slot with choices must have one for it.
bool DataReader::ReadBuildList(const fs::path& dataRoot, const std::string& action,
                               std::vector<fs::path>& scenes, std::string& error) {
    std::vector<BuildSlot> slots;
    if (!ReadBuildSlots(dataRoot, slots, error)) return false;
    std::vector<fs::path> out;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const BuildSlot& slot = slots[i];
        // The form ReadBuildSlots gives to a plain string entry.
        if (slot.size() == 1 && slot[0].first.empty()) {
            out.push_back(slot[0].second);
            continue;
        }
        std::vector<std::string> choices;
        for (const auto& [name, file] : slot) {
            choices.push_back(name);
            if (name == action) out.push_back(file);
        }
        // Earlier slots each added one file, so the size is i before this slot and i + 1 if a
        // choice matched. For i = 1 it goes from 1 to 2; if it stays 1, no choice fits the action.
        // Names in a slot come from the keys of one JSON object, so at most one matches.
        if (out.size() == i + 1) continue;
        error = DataLibrary::DisplayName(dataRoot / "build.json") + ": " + JsonFile::Child("/scenes", i) +
                ": no scene for action '" + action + "' (choices: " + JsonFile::JoinNames(choices) + ")";
        return false;
    }
    // Set only when all slots are filled, so a failure leaves the caller's list unchanged.
    scenes = std::move(out);
    return true;
}

}  // namespace engine
