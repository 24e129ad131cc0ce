#include "engine/input/TouchControls.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

TouchControls* TouchControls::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<TouchControls>() : nullptr;
}

std::optional<std::size_t> TouchControls::AxisIndex(std::string_view axisName) {
    for (std::size_t i = 0; i < kAxes.size(); ++i)
        if (kAxes[i] == axisName) return i;
    return std::nullopt;
}

float TouchControls::GetAxis(const std::string& axisName) {
    TouchControls* self = Current();
    auto i = AxisIndex(axisName);
    return self && i ? self->axes_[*i] : 0.0f;
}

bool TouchControls::GetKeyDown(KeyCode key) {
    TouchControls* self = Current();
    return self && std::find(self->down_.begin(), self->down_.end(), key) != self->down_.end();
}

bool TouchControls::HoldAxis(std::string_view axisName, float value) {
    auto i = AxisIndex(axisName);
    if (!i) return false;
    // The stick axes are a position in [-1, 1]; the mouse axes are per-frame deltas of any size.
    axes_[*i] = *i < 2 ? std::clamp(value, -1.0f, 1.0f) : value;
    return true;
}

void TouchControls::PressKey(KeyCode key) { pending_.push_back(key); }

void TouchControls::BeginFrame() {
    down_.swap(pending_);
    pending_.clear();
}

}  // namespace engine
