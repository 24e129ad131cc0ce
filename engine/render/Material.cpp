/*
 * Loads named materials from one JSON catalogue and hands them out as shared, read-only data.
 * Material::Load asks the asset registry, while LoadAsset does the actual work: it finds the
 * catalogue file, parses it and lets MaterialReader check and convert the requested entry. The
 * reader reports a problem by throwing, and LoadAsset turns that into the error text and a null
 * pointer, so callers meet a failure only as an empty result.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/data/DataLibrary.h"
#include "engine/data/JsonChecker.h"
#include "engine/data/JsonFile.h"
#include "engine/reflect/AssetRegistry.h"

namespace engine {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
constexpr const char* kCatalogue = "render/materials.json";

class MaterialReader final : public JsonChecker {
  public:
    using JsonChecker::JsonChecker;

    // Checks only the entry asked for, so a mistake inside another material does not stop this one
    // from loading. A key that is left out keeps the default set in Material::Data.
    std::shared_ptr<Material::Data> Read(const Json& doc, const std::string& name) const {
        if (!doc.is_object() || !doc.contains("materials") || !doc["materials"].is_object())
            Fail("",
                 "expected {\"materials\": {\"Name\": {\"color\": [r, g, b, a], \"mask\": \"none\"}, ...}}");
        const Json& materials = doc["materials"];
        auto entry = materials.find(name);
        if (entry == materials.end()) throw Error("no material '" + name + "' in " + kCatalogue);
        const std::string path = JsonFile::Child("/materials", name);
        ExpectObject(*entry, path, "an object {\"color\": [r, g, b, a], \"mask\": \"none\"}");
        Keys(*entry, path, {"color", "mask"});
        auto data = std::make_shared<Material::Data>();
        data->name = name;
        if (const Json* color = Optional(*entry, "color"))
            data->color = ReadColor(*color, JsonFile::Child(path, "color"));
        if (const Json* mask = Optional(*entry, "mask")) {
            const std::string maskPath = JsonFile::Child(path, "mask");
            const std::string word = String(*mask, maskPath, "a mask: \"none\", \"rounded\" or \"circle\"");
            if (word == "none")
                data->mask = MaterialMask::None;
            else if (word == "rounded")
                data->mask = MaterialMask::Rounded;
            else if (word == "circle")
                data->mask = MaterialMask::Circle;
            else
                Fail(maskPath, "expected \"none\", \"rounded\" or \"circle\", got \"" + word + "\"");
        }
        return data;
    }

  private:
    Color ReadColor(const Json& j, const std::string& path) const {
        if (!j.is_array() || j.size() != 4)
            Fail(path,
                 "expected [r, g, b, a] with each from 0 to 1, got " +
                     (j.is_array() ? "an array of " + std::to_string(j.size()) : std::string(j.type_name())));
        float c[4];
        for (std::size_t k = 0; k < 4; ++k) {
            const Json& e = j[k];
            // The range is tested on the double, before narrowing: 1.00000000001 is refused here,
            // though as a float it would round to exactly 1.
            if (!e.is_number() || e.get<double>() < 0.0 || e.get<double>() > 1.0)
                Fail(JsonFile::Child(path, k), "expected a number from 0 to 1, got " + JsonFile::Excerpt(e));
            c[k] = e.get<float>();
        }
        return {c[0], c[1], c[2], c[3]};
    }
};
}  // namespace

Material Material::Load(const std::string& name, std::string& error) {
    AssetValue a = AssetRegistry::Load("Material", name, error);
    // A null result becomes an empty Material, which tests false; FieldTraits<Material>::FromValue
    // relies on that to detect the failure.
    return a.data ? FromAsset(a) : Material();
}

// The result loses its type on return, and FromAsset casts it back to Data unchecked, so this must
// return nothing but a Material::Data or null.
std::shared_ptr<const void> Material::LoadAsset(const std::string& name, std::string& error) {
    fs::path file;
    if (!DataLibrary::FindAssetFile("material", name, kCatalogue, file, error)) return nullptr;
    Json doc;
    if (!JsonFile::Read(file, kCatalogue, doc, error)) return nullptr;
    try {
        return MaterialReader(kCatalogue).Read(doc, name);
    } catch (const JsonChecker::Error& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace engine
