// The material catalogue, <data>/render/materials.json, read through Material::Load for every name it lists.
#include "engine/render/Material.h"
#include "tests/fuzz/AssetCatalogue.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const std::uint8_t* data, std::size_t size) {
    fuzz::AssetCatalogue::Run(
        "render/materials.json", "materials",
        [](const std::string& name, std::string& error) {
            return static_cast<bool>(engine::Material::Load(name, error));
        },
        data, size);
}

const bool added = fuzz::FuzzTarget::Add("materials", &Run);

}  // namespace
