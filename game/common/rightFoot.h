#pragma once
#include "engine/core/Component.h"

// Marks a fighter's right bone: blows land where it is.
class rightFoot : public engine::Component {};
