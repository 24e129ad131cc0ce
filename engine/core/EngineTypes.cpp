/*
 * Registers Transform directly and leaves the other component classes to one function per
 * subsystem, so a new class belongs in its subsystem's function and a new subsystem needs a call
 * here.
 */
#include "engine/core/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/controllers/ControllerTypes.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
    TypeRegistry::Register<Transform>("Transform");
    RegisterPhysicsTypes();
    RegisterNavTypes();
    RegisterAudioTypes();
    RegisterAnimTypes();
    RegisterUiTypes();
    RegisterRenderTypes();
    RegisterControllerTypes();
}

}  // namespace engine
