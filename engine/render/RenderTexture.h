#pragma once
// RenderTexture: a named picture a camera draws into instead of the screen, listed in
// <data>/render/textures.json:  {"textures": {"MiniMap": {"size": [256, 256]}}}
// Fields hold one by name ("targetTexture": "MiniMap"); an unknown name is a load error.
#include <memory>
#include <string>

#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/Value.h"

namespace engine {

class RenderTexture {
  public:
    struct Data {
        std::string name;
        int width = 256;
        int height = 256;
    };

    RenderTexture() = default;
    explicit RenderTexture(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    explicit operator bool() const { return static_cast<bool>(data_); }
    std::string name() const { return data_ ? data_->name : std::string(); }
    int width() const { return data_ ? data_->width : 0; }
    int height() const { return data_ ? data_->height : 0; }
    bool operator==(const RenderTexture& o) const { return data_ == o.data_; }

    // Through the asset cache; an empty texture with `error` set when `name` is not listed.
    static RenderTexture Load(const std::string& name, std::string& error);
    // The "RenderTexture" asset loader (RegisterRenderTypes installs it).
    static std::shared_ptr<const void> LoadAsset(const std::string& name, std::string& error);

    AssetValue ToAsset() const { return {"RenderTexture", name(), data_}; }
    static RenderTexture FromAsset(const AssetValue& a) {
        return RenderTexture(std::static_pointer_cast<const Data>(a.data));
    }

  private:
    std::shared_ptr<const Data> data_;
};

template <>
struct FieldTraits<RenderTexture> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Asset, "RenderTexture"); }
    static Value ToValue(const RenderTexture& t) { return t.ToAsset(); }
    static bool FromValue(const Value& v, RenderTexture& out, std::string& error) {
        if (v.isNull()) {
            out = RenderTexture();
            return true;
        }
        if (v.kind() == Value::Kind::String) {
            RenderTexture t = RenderTexture::Load(v.asString(), error);
            if (!t) return false;
            out = t;
            return true;
        }
        if (v.kind() != Value::Kind::Asset || v.asAsset().type != "RenderTexture")
            return detail::Mismatch(v, "a render texture", error);
        out = RenderTexture::FromAsset(v.asAsset());
        return true;
    }
};

}  // namespace engine
