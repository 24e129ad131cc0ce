/*
 * Puts Collider, its three shapes and Rigidbody into the type registry, each under its class name.
 * A new collider shape belongs below the Collider line for the reason given there.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry::Register<Collider>("Collider");  // first: the shapes inherit its fields
    TypeRegistry::Register<BoxCollider>("BoxCollider");
    TypeRegistry::Register<SphereCollider>("SphereCollider");
    TypeRegistry::Register<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::Register<Rigidbody>("Rigidbody");
}

}  // namespace engine
