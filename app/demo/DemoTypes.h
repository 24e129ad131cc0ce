#pragma once
// The demo scene's components, registered with the type registry.
void RegisterDemoTypes();
