#pragma once
// Registers the street-fight components with the type registry (scene data, calls by name, the console).
void RegisterStreetfightTypes();
