#pragma once
// Registers the hero movement kits with the type registry: the rescue hero's (WalkBehaviour,
// FlyBehaviour, OrbitCamera) and the street hero's (ThirdPersonCharacter, ThirdPersonUserControl,
// FollowCamera).
namespace engine {

void RegisterControllerTypes();

}  // namespace engine
