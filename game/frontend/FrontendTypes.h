#pragma once
// Registers the main menu's components with the type registry.
void RegisterFrontendTypes();
