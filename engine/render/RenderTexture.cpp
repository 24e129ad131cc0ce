/*
 * Turns a render texture's name into a checked size by looking it up in the JSON catalogue. Load
 * asks AssetRegistry, whose loader for this type is LoadAsset; that finds the file, parses it and
 * has TextureReader check the one entry asked for. Failures inside the reader travel as
 * JsonChecker::Error and leave LoadAsset as a null pointer with the reason in error. No picture is
 * allocated here: Renderer requests the target from the name and size.
 */
#include "engine/render/RenderTexture.h"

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
constexpr const char* kCatalogue = "render/textures.json";
constexpr int kMaxSide = 8192;  // pixels; what any GPU we target can hold

class TextureReader final : public JsonChecker {
  public:
    using JsonChecker::JsonChecker;

    // Checks only the named entry, so a bad size in another entry does not stop this one from
    // loading. The lines after each Fail index the JSON as if the check had passed, so Fail must
    // not return.
    std::shared_ptr<RenderTexture::Data> Read(const Json& doc, const std::string& name) const {
        if (!doc.is_object() || !doc.contains("textures") || !doc["textures"].is_object())
            Fail("", "expected {\"textures\": {\"Name\": {\"size\": [width, height]}, ...}}");
        const Json& textures = doc["textures"];
        auto entry = textures.find(name);
        if (entry == textures.end()) throw Error("no render texture '" + name + "' in " + kCatalogue);
        const std::string path = JsonFile::Child("/textures", name);
        ExpectObject(*entry, path, "an object {\"size\": [width, height]}");
        Keys(*entry, path, {"size"});
        auto data = std::make_shared<RenderTexture::Data>();
        data->name = name;
        // Without a size the texture keeps the 256 by 256 that Data starts with.
        if (const Json* size = Optional(*entry, "size")) {
            const std::string sizePath = JsonFile::Child(path, "size");
            if (!size->is_array() || size->size() != 2)
                Fail(sizePath, "expected [width, height], got " +
                                   (size->is_array() ? "an array of " + std::to_string(size->size())
                                                     : std::string(size->type_name())));
            data->width = Side((*size)[0], JsonFile::Child(sizePath, std::size_t{0}));
            data->height = Side((*size)[1], JsonFile::Child(sizePath, std::size_t{1}));
        }
        return data;
    }

  private:
    int Side(const Json& j, const std::string& path) const {
        const int v = Int(j, path);
        // Both ends are allowed: 1 and 8192 pass, 0 and 8193 fail.
        if (v < 1 || v > kMaxSide)
            Fail(path,
                 "expected a size in pixels from 1 to " + std::to_string(kMaxSide) + ", got " + JsonFile::Excerpt(j));
        return v;
    }
};
}  // namespace

RenderTexture RenderTexture::Load(const std::string& name, std::string& error) {
    AssetValue a = AssetRegistry::Load("RenderTexture", name, error);
    // Null data is the sign of failure; the caller then gets a texture that tests false.
    return a.data ? FromAsset(a) : RenderTexture();
}

std::shared_ptr<const void> RenderTexture::LoadAsset(const std::string& name, std::string& error) {
    fs::path file;
    if (!DataLibrary::FindAssetFile("render texture", name, kCatalogue, file, error)) return nullptr;
    Json doc;
    if (!JsonFile::Read(file, kCatalogue, doc, error)) return nullptr;
    try {
        return TextureReader(kCatalogue).Read(doc, name);
    } catch (const JsonChecker::Error& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace engine
