#pragma once
// JsonTemplate: a template read from data/prefabs/<name>.json, ready to be spawned any number of times.
// It is the TemplateSource behind every Template value the loader hands out (cached by AssetRegistry).
#include <string>

#include "engine/core/Template.h"
#include "engine/data/ObjectDesc.h"

namespace engine {

class JsonTemplate final : public TemplateSource {
  public:
    JsonTemplate(std::string name, std::string file, ObjectDesc root)
        : name_(std::move(name)), file_(std::move(file)), root_(std::move(root)) {}

    const std::string& name() const override { return name_; }
    // Builds a staged copy whose references point inside the copy, or returns null with `error` set (and
    // nothing left staged).
    GameObject* Build(World& world, std::string& error) const override;

    const std::string& file() const { return file_; }  // as named in messages
    const ObjectDesc& root() const { return root_; }

  private:
    std::string name_;
    std::string file_;
    ObjectDesc root_;
};

}  // namespace engine
