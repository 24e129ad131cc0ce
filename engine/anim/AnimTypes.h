#pragma once
// Registers the animation service: the Animator component and the "AnimatorController" asset loader.
namespace engine {
void RegisterAnimTypes();
}
