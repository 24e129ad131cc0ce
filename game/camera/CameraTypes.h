#pragma once
// Registers the camera rigs and the small behaviours with the type registry (scene data, calls by name,
// the console).
void RegisterCameraTypes();
