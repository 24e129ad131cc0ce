// The render-texture catalogue, <data>/render/textures.json, read through RenderTexture::Load for every
// name it lists.
#include "engine/render/RenderTexture.h"
#include "tests/fuzz/AssetCatalogue.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const std::uint8_t* data, std::size_t size) {
    fuzz::AssetCatalogue::Run(
        "render/textures.json", "textures",
        [](const std::string& name, std::string& error) {
            return static_cast<bool>(engine::RenderTexture::Load(name, error));
        },
        data, size);
}

const bool added = fuzz::FuzzTarget::Add("render_textures", &Run);

}  // namespace
