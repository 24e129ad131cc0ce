#pragma once
// Material: how a picture is laid on the screen: a tint and a mask shape. A named asset listed in
// <data>/render/materials.json:
//   {"materials": {"MiniMapMask": {"color": [1, 1, 1, 0.9], "mask": "rounded"}}}
// "color" is RGBA in 0..1 (default opaque white); "mask" is "none" (default), "rounded" (corners cut by
// a radius of 1/8 of the shorter side) or "circle" (the ellipse inside the rectangle). Fields hold one by
// name ("MiniMapMaterial": "MiniMapMask"); an unknown name is a load error. An empty Material draws
// untinted and unmasked.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/Value.h"

namespace engine {

enum class MaterialMask { None, Rounded, Circle };

class Material {
  public:
    struct Data {
        std::string name;
        Color color = Color::white();
        MaterialMask mask = MaterialMask::None;
    };

    Material() = default;
    explicit Material(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    explicit operator bool() const { return static_cast<bool>(data_); }
    std::string name() const { return data_ ? data_->name : std::string(); }
    Color color() const { return data_ ? data_->color : Color::white(); }
    MaterialMask mask() const { return data_ ? data_->mask : MaterialMask::None; }
    bool operator==(const Material& o) const { return data_ == o.data_; }

    // Through the asset cache; an empty material with `error` set when `name` is not listed.
    static Material Load(const std::string& name, std::string& error);
    // The "Material" asset loader (RegisterRenderTypes installs it).
    static std::shared_ptr<const void> LoadAsset(const std::string& name, std::string& error);

    AssetValue ToAsset() const { return {"Material", name(), data_}; }
    static Material FromAsset(const AssetValue& a) {
        return Material(std::static_pointer_cast<const Data>(a.data));
    }

  private:
    std::shared_ptr<const Data> data_;
};

template <>
struct FieldTraits<Material> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Asset, "Material"); }
    static Value ToValue(const Material& m) { return m.ToAsset(); }
    static bool FromValue(const Value& v, Material& out, std::string& error) {
        if (v.isNull()) {
            out = Material();
            return true;
        }
        if (v.kind() == Value::Kind::String) {
            Material m = Material::Load(v.asString(), error);
            if (!m) return false;
            out = m;
            return true;
        }
        if (v.kind() != Value::Kind::Asset || v.asAsset().type != "Material")
            return detail::Mismatch(v, "a material", error);
        out = Material::FromAsset(v.asAsset());
        return true;
    }
};

}  // namespace engine
