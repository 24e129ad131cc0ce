#pragma once
// ActionIcons: the pictures on the on-screen action buttons, drawn as shapes into an ImGui draw list
// (no bitmaps): a boot for the kick, a fist for the punch, an impact burst for the heavy blow, an eye
// with its beams for the laser, a throwing star and a ball for the two throws, a wing for flight and
// arrows for climbing and sinking, each a few shapes laid out on a unit square scaled to the button.
#include <imgui.h>

#include "engine/render/OnScreenControls.h"

namespace engine::gl {

// An icon's unit square spans this share of the button's radius each way from its centre.
inline constexpr float kIconUnit = 0.66f;

void DrawActionIcon(ImDrawList& dl, OnScreenControls::Icon icon, ImVec2 centre, float radius, ImU32 colour);

}  // namespace engine::gl
