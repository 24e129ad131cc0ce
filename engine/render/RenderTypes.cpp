/*
 * Ties the render components and asset loaders to the names that reflection and asset lookups use;
 * RegisterRenderTypes has to run before anything is looked up by those names.
 */
#include "engine/render/RenderTypes.h"

#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/BeamFlash.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MotionTrail.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/StaticBatch.h"

namespace engine {

void RegisterRenderTypes() {
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<ParticleSystem>("ParticleSystem");
    TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<Light>("Light");
    TypeRegistry::Register<BeamFlash>("BeamFlash");
    TypeRegistry::Register<MotionTrail>("MotionTrail");
    TypeRegistry::Register<StaticBatch>("StaticBatch");
    TypeRegistry::Register<BlobShadow>("BlobShadow");
    // The string must equal the one RenderTexture::Load passes to AssetRegistry::Load, and the
    // type name FieldTraits compares, or texture fields would not reach this loader.
    AssetRegistry::SetLoader("RenderTexture", &RenderTexture::LoadAsset);
    AssetRegistry::SetLoader("Material", &Material::LoadAsset);
}

}  // namespace engine
