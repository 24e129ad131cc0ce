#pragma once
// Registers the navigation components with the type registry (called from RegisterEngineTypes).
namespace engine {
void RegisterNavTypes();
}
