#pragma once
#include "engine/core/Component.h"

// Marks the bone of a fighter's right foot: kicks land where it is.
class rightFoot : public engine::Component {};
