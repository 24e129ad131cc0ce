#pragma once
// Registers the combat components with the type registry (scene data, calls by name, the console).
void RegisterCombatTypes();
