#pragma once
#include "engine/core/Component.h"

// Marks a fighter's left bone: blows land where it is.
class leftFoot : public engine::Component {};
