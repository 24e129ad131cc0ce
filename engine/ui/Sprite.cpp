/*
 * Finds a named sprite in the JSON catalogue and checks its entry strictly before handing it out.
 * Load goes through the asset registry, while LoadAsset does the reading and returns type-erased
 * data that FromAsset casts back to Data. The first problem found ends the load with null and an
 * error naming the place in the document.
 */
#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/data/DataLibrary.h"
#include "engine/data/JsonFile.h"
#include "engine/reflect/AssetRegistry.h"

namespace engine {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
constexpr const char* kCatalogue = "ui/sprites.json";

// Escapes a key as JSON Pointer does, so that a slash in a name is not read as a level: "a/b~c"
// becomes "a~1b~0c".
std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) out += c == '~' ? "~0" : (c == '/' ? "~1" : std::string(1, c));
    return out;
}

// Reads `count` finite non-negative numbers at `path`, or says what is wrong.
bool Numbers(const Json& j, std::size_t count, float* out, const std::string& shape, std::string& why) {
    if (!j.is_array() || j.size() != count) {
        why = "expected " + shape + ", got " +
              (j.is_array() ? "an array of " + std::to_string(j.size()) : j.type_name());
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        double v = j[i].is_number() ? j[i].get<double>() : -1.0;
        // Written as a negated range so that NaN fails too; the upper bound keeps the cast to
        // float from overflowing.
        if (!j[i].is_number() || !(v >= 0.0 && v <= FLT_MAX)) {
            why = "expected " + shape + " of numbers from 0 up, got " + JsonFile::Excerpt(j[i]);
            return false;
        }
        out[i] = static_cast<float>(v);
    }
    return true;
}
}  // namespace

Sprite Sprite::Load(const std::string& name, std::string& error) {
    AssetValue a = AssetRegistry::Load("Sprite", name, error);
    return a.data ? FromAsset(a) : Sprite();
}

std::shared_ptr<const void> Sprite::LoadAsset(const std::string& name, std::string& error) {
    fs::path file;
    if (!DataLibrary::FindAssetFile("sprite", name, kCatalogue, file, error)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions off, bad JSON comes back as a discarded value. A file that could not be
    // opened leaves the text empty and ends in the same branch.
    Json doc = Json::parse(text, nullptr, false);
    const std::string display = std::string(kCatalogue) + ": ";
    if (doc.is_discarded()) {
        error = display + "not valid JSON (looking for sprite '" + name + "')";
        return nullptr;
    }
    // Only an object is searched; the end iterator is a filler for other types, and the check
    // below tests the type before using it.
    auto sprites = doc.is_object() ? doc.find("sprites") : doc.end();
    if (!doc.is_object() || sprites == doc.end() || !sprites->is_object()) {
        error = display + "/: expected {\"sprites\": {\"Name\": {...}, ...}}";
        return nullptr;
    }
    auto entry = sprites->find(name);
    if (entry == sprites->end()) {
        error = "no sprite '" + name + "' in " + kCatalogue;
        return nullptr;
    }
    const std::string path = display + "/sprites/" + Escape(name);
    if (!entry->is_object()) {
        error = path + ": expected an object {\"file\", \"size\", \"border\"}, got " + entry->type_name();
        return nullptr;
    }
    // Filled in while still mutable, then returned as const, so holders share one unchanging copy.
    // Keys left out keep their defaults.
    auto data = std::make_shared<Data>();
    data->name = name;
    std::string why;
    for (const auto& [key, value] : entry->items()) {
        if (key == "file") {
            if (!value.is_string()) {
                why = "expected a file name, got " + std::string(value.type_name());
            } else {
                data->file = value.get<std::string>();
            }
        } else if (key == "size") {
            float n[2];
            if (Numbers(value, 2, n, "[width, height]", why)) data->size = {n[0], n[1]};
        } else if (key == "border") {
            Numbers(value, 4, data->border.data(), "[left, bottom, right, top]", why);
        } else {
            // Unknown keys are refused, so a misspelt one is reported rather than ignored.
            why = "unknown key '" + key + "' (expected one of: file, size, border)";
        }
        // Empty means the key was accepted. A bad size on "Dot" is reported under
        // "ui/sprites.json: /sprites/Dot/size: ".
        if (!why.empty()) {
            error = path + "/" + Escape(key) + ": " + why;
            return nullptr;
        }
    }
    return data;
}

}  // namespace engine
