#pragma once
#include "engine/core/Component.h"

// Marks the bone of a fighter's left hand: blows land where it is.
class leftHand : public engine::Component {};
