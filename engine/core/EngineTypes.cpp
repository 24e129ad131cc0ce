#include "engine/core/EngineTypes.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

void RegisterEngineTypes() {
    TypeRegistry::Register<Transform>("Transform");
}

}  // namespace engine
