/*
 * Enters the movement behaviours in the type registry, each under a text name.
 */
#include "engine/controllers/ControllerTypes.h"

#include "engine/controllers/FlyBehaviour.h"
#include "engine/controllers/FollowCamera.h"
#include "engine/controllers/OrbitCamera.h"
#include "engine/controllers/ThirdPersonCharacter.h"
#include "engine/controllers/ThirdPersonUserControl.h"
#include "engine/controllers/WalkBehaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

// The names are typed by hand to match the classes, so renaming a class leaves its registered name
// as it was until the string is edited too.
void RegisterControllerTypes() {
    TypeRegistry::Register<WalkBehaviour>("WalkBehaviour");
    TypeRegistry::Register<FlyBehaviour>("FlyBehaviour");
    TypeRegistry::Register<OrbitCamera>("OrbitCamera");
    TypeRegistry::Register<ThirdPersonCharacter>("ThirdPersonCharacter");
    TypeRegistry::Register<ThirdPersonUserControl>("ThirdPersonUserControl");
    TypeRegistry::Register<FollowCamera>("FollowCamera");
}

}  // namespace engine
