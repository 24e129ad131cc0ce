// herocity_scene_dump: builds a scene file or a template through the game's own loader and prints the
// staged hierarchy as canonical text, so two authorings of one scene can be compared with cmp.
//
//   herocity_scene_dump [--data-root DIR] scenes/rescue.json
//   herocity_scene_dump [--data-root DIR] --template HeroNova
//
// One line per object (its full path, then tag, active flag, layer and local transform) and one per
// component under it (its registered name, enabled, then every reflected field, base class fields first),
// depth first in child order. Nothing is woken: the objects stay staged as the loader built them and are
// thrown away afterwards, so no Awake or Start changes a field before it is printed.
//
// The text never depends on memory: floats are rounded to 4 decimals (-0 prints as 0), rotations are
// Euler angles in [0, 360) rounded to 3 decimals, references print the target's hierarchy path, assets
// their type and name. Exit 0 on success; 1 with the loader's one-line message on stderr when the file
// does not load; 2 for a bad command line.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/demo/DemoTypes.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"
#include "game/common/GameTypes.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// `v` rounded to `decimals`, without trailing zeros: 10, 0.5, -1.25. Never "-0".
std::string Number(double v, int decimals = 4) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// A component as a reference names it: its object's path, its class, and which of that class on the
// object it is when it is not the first.
std::string ComponentPath(const engine::Component* c) {
    const std::string type = c->TypeName();
    int ordinal = 0;
    for (const auto& other : c->gameObject()->components()) {
        if (other.get() == c) break;
        if (other->TypeName() == type) ++ordinal;
    }
    std::string out = c->gameObject()->Path() + "#" + type;
    if (ordinal > 0) out += "[" + std::to_string(ordinal) + "]";
    return out;
}

std::string Text(const engine::Value& v) {
    using Kind = engine::Value::Kind;
    switch (v.kind()) {
        case Kind::Null: return "null";
        case Kind::Bool: return v.asBool() ? "true" : "false";
        case Kind::Int: return std::to_string(v.asInt());
        case Kind::Float: return Number(v.asFloat());
        case Kind::String: return Quote(v.asString());
        case Kind::Vector2: return "(" + Number(v.asVector2().x) + "," + Number(v.asVector2().y) + ")";
        case Kind::Vector3: {
            engine::Vector3 p = v.asVector3();
            return "(" + Number(p.x) + "," + Number(p.y) + "," + Number(p.z) + ")";
        }
        case Kind::Color: {
            engine::Color c = v.asColor();
            return "rgba(" + Number(c.r) + "," + Number(c.g) + "," + Number(c.b) + "," + Number(c.a) + ")";
        }
        case Kind::Object: {
            engine::Object* o = v.asObject();
            if (!o) return "null";
            if (auto* go = dynamic_cast<engine::GameObject*>(o)) return "->" + go->Path();
            if (auto* c = dynamic_cast<engine::Component*>(o)) return "->" + ComponentPath(c);
            return "->?";
        }
        case Kind::Asset: {
            const engine::AssetValue& a = v.asAsset();
            return a.data ? a.type + ":" + Quote(a.name) : "null";
        }
        case Kind::List: {
            std::string out = "[";
            for (std::size_t i = 0; i < v.asList().size(); ++i) out += (i ? "," : "") + Text(v.asList()[i]);
            return out + "]";
        }
        case Kind::Record: {
            std::string out = "{";
            bool first = true;
            for (const auto& [name, member] : v.asRecord()) {
                out += (first ? "" : ",") + name + "=" + Text(member);
                first = false;
            }
            return out + "}";
        }
    }
    return "?";
}

// Local Euler angles in degrees, in the runtime's convention (Quaternion::eulerAngles: X from the
// rotated up/forward, then Y and Z; at X = +-90 all yaw goes to Y), worked in double so that two
// authorings of one rotation (Euler angles or another quaternion sign) round to the same text.
std::string Rotation(const engine::Quaternion& rotation) {
    double x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const double len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len > 0) x /= len, y /= len, z /= len, w /= len;
    else w = 1;
    const double r02 = 2 * (x * z + w * y);
    const double r10 = 2 * (x * y + w * z);
    const double r11 = 1 - 2 * (x * x + z * z);
    const double r12 = 2 * (y * z - w * x);
    const double r22 = 1 - 2 * (x * x + y * y);
    const double sx = std::fmax(-1.0, std::fmin(1.0, -r12));
    double ex = std::asin(sx), ey, ez;
    if (std::fabs(sx) < 0.99999) {  // the runtime's gimbal threshold, so both agree on the branch
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        const double r00 = 1 - 2 * (y * y + z * z);
        const double r20 = 2 * (x * z - w * y);
        ey = std::atan2(-r20, r00);
        ez = 0;
    }
    auto degrees = [](double rad) {
        double d = std::fmod(rad * 180.0 / kPi, 360.0);
        if (d < 0) d += 360.0;
        std::string s = Number(d, 3);
        return s == "360" ? std::string("0") : s;
    };
    return "(" + degrees(ex) + "," + degrees(ey) + "," + degrees(ez) + ")";
}

void DumpObject(const engine::GameObject* go, std::string& out) {
    const engine::Transform* t = go->transform();
    const engine::Vector3 p = t->localPosition();
    const engine::Vector3 s = t->localScale();
    out += go->Path() + "  tag=" + go->tag() + " active=" + (go->activeSelf() ? "true" : "false") +
           " layer=" + std::to_string(go->layer) + " pos=(" + Number(p.x) + "," + Number(p.y) + "," +
           Number(p.z) + ") rot=" + Rotation(t->localRotation()) + " scale=(" + Number(s.x) + "," +
           Number(s.y) + "," + Number(s.z) + ")\n";
    for (const auto& c : go->components()) {
        if (c.get() == t) continue;  // on the object's line
        out += "  [" + c->TypeName() + "] enabled=" + (c->enabled ? "true" : "false");
        if (const engine::TypeInfo* type = c->type())
            for (const engine::FieldInfo* f : type->AllFields()) out += " " + f->name + "=" + Text(f->get(c.get()));
        out += "\n";
    }
    for (int i = 0, n = go->ChildCount(); i < n; ++i) DumpObject(go->ChildAt(i), out);
}

int Usage() {
    std::cerr << "usage: herocity_scene_dump [--data-root DIR] <scene.json>\n"
                 "       herocity_scene_dump [--data-root DIR] --template <name>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file, templateName, dataRoot;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data-root" && i + 1 < argc) {
            dataRoot = argv[++i];
        } else if (arg == "--template" && i + 1 < argc) {
            templateName = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (!arg.empty() && arg[0] != '-' && file.empty()) {
            file = arg;
        } else {
            return Usage();
        }
    }
    if (file.empty() == templateName.empty()) return Usage();
    if (!dataRoot.empty()) engine::Paths::SetDataRoot(dataRoot);

    // The log would otherwise echo to the terminal; the one line that matters is the loader's error.
    engine::Log::SetEcho(false);
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    RegisterDemoTypes();

    std::string out, error;
    bool ok = false;
    {
        engine::World world;
        engine::SceneLoader::Install(world, engine::Paths::DataRoot());
        std::vector<engine::GameObject*> roots;
        if (!templateName.empty()) {
            engine::AssetValue asset = engine::DataLibrary::LoadTemplateAt(templateName, "", error);
            engine::Template made = engine::Template::FromAsset(asset);
            if (made) {
                if (engine::GameObject* copy = made.source()->Build(world, error)) roots.push_back(copy);
            }
            ok = !roots.empty();
        } else {
            ok = engine::SceneLoader::Build(world, file, roots, error);
        }
        for (engine::GameObject* root : roots) DumpObject(root, out);
        for (engine::GameObject* root : roots) world.DiscardStaged(root);
    }
    if (!ok) {
        std::cerr << (error.empty() ? std::string("load failed") : error) << std::endl;
        return 1;
    }
    std::cout << out;
    std::cout.flush();
    return std::cout ? 0 : 1;
}
