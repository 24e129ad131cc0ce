#pragma once
#include "engine/core/Component.h"

// Marks a fighter's right bone: blows land where it is.
class rightHand : public engine::Component {};
