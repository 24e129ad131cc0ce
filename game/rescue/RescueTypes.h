#pragma once
// Registers the rescue components with the type registry (scene data, calls by name, the console).
void RegisterRescueTypes();
