#pragma once
// Sprite: a named picture that images draw, listed in <data>/ui/sprites.json:
//   {"sprites": {"PlayButton": {"file": "ui/play.png", "size": [256, 96], "border": [24, 24, 24, 24]},
//                "Dot": {}}}
// Every key of an entry is optional: `file` (relative to the data folder) is read by the renderer, `size`
// is the picture's size in pixels, `border` the left, bottom, right and top insets kept unstretched when
// the image is drawn sliced. Fields hold a Sprite by name ("sprite": "PlayButton"); an unknown name is a
// load error.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/Value.h"

namespace engine {

class Sprite {
  public:
    struct Data {
        std::string name;
        std::string file;               // relative to the data folder; empty when none is given
        Vector2 size;                   // pixels; (0, 0) when not given
        std::array<float, 4> border{};  // left, bottom, right, top, pixels
    };

    Sprite() = default;
    explicit Sprite(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    explicit operator bool() const { return static_cast<bool>(data_); }
    std::string name() const { return data_ ? data_->name : std::string(); }
    std::string file() const { return data_ ? data_->file : std::string(); }
    Vector2 size() const { return data_ ? data_->size : Vector2(); }
    std::array<float, 4> border() const { return data_ ? data_->border : std::array<float, 4>{}; }
    bool operator==(const Sprite& o) const { return data_ == o.data_; }

    // Through the asset cache; an empty sprite with `error` set when `name` is not listed.
    static Sprite Load(const std::string& name, std::string& error);
    // The "Sprite" asset loader (RegisterUiTypes installs it): reads <data>/ui/sprites.json.
    static std::shared_ptr<const void> LoadAsset(const std::string& name, std::string& error);

    AssetValue ToAsset() const { return {"Sprite", name(), data_}; }
    static Sprite FromAsset(const AssetValue& a) {
        return Sprite(std::static_pointer_cast<const Data>(a.data));
    }

  private:
    std::shared_ptr<const Data> data_;
};

// Data names a sprite; the console may too (`set Image.sprite "Dot"`).
template <>
struct FieldTraits<Sprite> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Asset, "Sprite"); }
    static Value ToValue(const Sprite& s) { return s.ToAsset(); }
    static bool FromValue(const Value& v, Sprite& out, std::string& error) {
        if (v.isNull()) {
            out = Sprite();
            return true;
        }
        if (v.kind() == Value::Kind::String) {
            Sprite s = Sprite::Load(v.asString(), error);
            if (!s) return false;
            out = s;
            return true;
        }
        if (v.kind() != Value::Kind::Asset || v.asAsset().type != "Sprite")
            return detail::Mismatch(v, "a sprite", error);
        out = Sprite::FromAsset(v.asAsset());
        return true;
    }
};

}  // namespace engine
