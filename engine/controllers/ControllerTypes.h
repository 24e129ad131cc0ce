#pragma once
// Registers the hero movement kit (WalkBehaviour, FlyBehaviour, OrbitCamera) with the type registry.
namespace engine {

void RegisterControllerTypes();

}  // namespace engine
