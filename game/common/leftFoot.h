#pragma once
#include "engine/core/Component.h"

// Marks the bone of a fighter's left foot: kicks land where it is.
class leftFoot : public engine::Component {};
