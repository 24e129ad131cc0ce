#pragma once
// AnimatorController: a shared, read-only state machine description, the asset an Animator plays.
// Asset type "AnimatorController"; by name it is <data root>/anim/<name>.json (see ControllerReader.h
// for the file format). A field of this type is set from a controller name in scene data.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/Value.h"

namespace engine {

struct ControllerData;

class AnimatorController {
  public:
    static constexpr const char* kAssetType = "AnimatorController";

    AnimatorController() = default;
    explicit AnimatorController(std::shared_ptr<const ControllerData> data) : data_(std::move(data)) {}

    // By name through the asset cache; an empty controller with `error` set (one line) on failure.
    static AnimatorController Load(const std::string& name, std::string& error);
    // Straight from a file, uncached (tests, tools); the name is the file's stem.
    static AnimatorController LoadFile(const std::filesystem::path& file, std::string& error);
    // The "AnimatorController" asset loader (RegisterAnimTypes installs it): <data root>/anim/<name>.json.
    static std::shared_ptr<const void> LoadAsset(const std::string& name, std::string& error);

    explicit operator bool() const { return static_cast<bool>(data_); }
    std::string name() const;
    const ControllerData* data() const { return data_.get(); }

    AssetValue ToAsset() const { return {kAssetType, name(), data_}; }
    static AnimatorController FromAsset(const AssetValue& a) {
        return AnimatorController(std::static_pointer_cast<const ControllerData>(a.data));
    }
    bool operator==(const AnimatorController& o) const { return data_ == o.data_; }

  private:
    std::shared_ptr<const ControllerData> data_;
};

template <>
struct FieldTraits<AnimatorController> {
    static TypeDesc Desc() { return detail::Simple(Value::Kind::Asset, AnimatorController::kAssetType); }
    static Value ToValue(const AnimatorController& c) { return c.ToAsset(); }
    static bool FromValue(const Value& v, AnimatorController& out, std::string& error) {
        if (v.isNull()) {
            out = AnimatorController();
            return true;
        }
        if (v.kind() == Value::Kind::String) {  // a controller name, as the console gives it
            out = AnimatorController::Load(v.asString(), error);
            return static_cast<bool>(out);
        }
        if (v.kind() != Value::Kind::Asset || v.asAsset().type != AnimatorController::kAssetType)
            return detail::Mismatch(v, "an animator controller", error);
        out = AnimatorController::FromAsset(v.asAsset());
        return true;
    }
};

}  // namespace engine
