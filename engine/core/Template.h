#pragma once
// Template: a stored object (a prefab) that is spawned as a copy. Templates are data; the loader that
// reads them supplies the TemplateSource.
#include <memory>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/Value.h"

namespace engine {

class GameObject;
class Transform;
class World;

class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    virtual const std::string& name() const = 0;
    // Builds a staged (not yet woken) copy in `world`, or returns null with `error` set.
    virtual GameObject* Build(World& world, std::string& error) const = 0;
};

class Template {
public:
    Template() = default;
    explicit Template(std::shared_ptr<const TemplateSource> source) : source_(std::move(source)) {}
    explicit operator bool() const { return static_cast<bool>(source_); }
    std::string name() const { return source_ ? source_->name() : std::string(); }
    const TemplateSource* source() const { return source_.get(); }

    AssetValue ToAsset() const { return {"Template", name(), source_}; }
    static Template FromAsset(const AssetValue& a) {
        return Template(std::static_pointer_cast<const TemplateSource>(a.data));
    }
    bool operator==(const Template& o) const { return source_ == o.source_; }

private:
    std::shared_ptr<const TemplateSource> source_;
};

// Spawns a copy of the template; it wakes at once (Awake, OnEnable) and starts before its first Update.
// An empty template raises NullReferenceError.
GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Spawns at the template's own position and rotation, under `parent` if given.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);

}  // namespace engine
