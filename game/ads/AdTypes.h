#pragma once
// Registers the ad components with the type registry.
void RegisterAdTypes();
