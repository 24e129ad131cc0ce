#pragma once
// Registers the render components (Camera, ParticleSystem) and the RenderTexture asset loader.
namespace engine {
void RegisterRenderTypes();
}
