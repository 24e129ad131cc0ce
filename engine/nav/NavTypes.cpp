/*
 * Enters NavMeshAgent in the type registry under the name "NavMeshAgent".
 */
#include "engine/nav/NavTypes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

void RegisterNavTypes() {
    TypeRegistry::Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace engine
