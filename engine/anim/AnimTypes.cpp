/*
 * Enters the animation components in the type registry by name and hands the asset registry the
 * controller loader, ready for scenes that use them.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/FigurePose.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

void RegisterAnimTypes() {
    TypeRegistry::Register<Animator>("Animator");
    TypeRegistry::Register<FigurePose>("FigurePose");
    AssetRegistry::SetLoader(AnimatorController::kAssetType, &AnimatorController::LoadAsset);
}

}  // namespace engine
