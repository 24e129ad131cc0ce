#pragma once
#include "engine/core/Component.h"

// Marks the bone of a fighter's right hand: blows land where it is.
class rightHand : public engine::Component {};
