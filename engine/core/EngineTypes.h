#pragma once
// Registers the runtime's own component classes with the type registry. Call once at start-up
// (the application and the test main do).
namespace engine {
void RegisterEngineTypes();
}
