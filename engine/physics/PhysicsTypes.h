#pragma once
// Registers the physics components (Collider and its shapes, Rigidbody) with the type registry.
namespace engine {

void RegisterPhysicsTypes();

}  // namespace engine
