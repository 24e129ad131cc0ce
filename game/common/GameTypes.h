#pragma once
// Registers every component class of the game with the type registry.
void RegisterGameTypes();
