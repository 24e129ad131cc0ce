// The sprite catalogue, <data>/ui/sprites.json, read through Sprite::Load for every name it lists.
#include "engine/ui/Sprite.h"
#include "tests/fuzz/AssetCatalogue.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const std::uint8_t* data, std::size_t size) {
    fuzz::AssetCatalogue::Run(
        "ui/sprites.json", "sprites",
        [](const std::string& name, std::string& error) { return static_cast<bool>(engine::Sprite::Load(name, error)); },
        data, size);
}

const bool added = fuzz::FuzzTarget::Add("sprites", &Run);

}  // namespace
