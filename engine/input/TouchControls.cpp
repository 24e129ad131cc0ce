/*
 * Merges the axis values, held keys and key presses of several sources into the answers game code
 * polls. Feeds write into tables indexed by source; the static readers look up the current world's
 * layer and scan those tables. A press carries the number of the frame it counts in, so readers
 * compare it with Time::frameCount and BeginFrame only clears out old ones. The static feeds
 * create the layer on demand, while the readers make do without one.
 */
#include "engine/input/TouchControls.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The set is keyed by caller and name, so a bad name polled every frame logs once for GetAxis and
// once for SetVirtualAxis.
void WarnUnknownAxis(const char* where, std::string_view axisName) {
    static std::set<std::string> warned;
    if (!warned.insert(std::string(where) + '/' + std::string(axisName)).second) return;
    Log::Warning(std::string(where) + ": unknown axis '" + std::string(axisName) +
                 "' (axes: Horizontal, Vertical, \"Mouse X\", \"Mouse Y\", \"Mouse ScrollWheel\")");
}

constexpr std::size_t Slot(TouchControls::Source source) {
    return static_cast<std::size_t>(source);
}

}  // namespace

TouchControls* TouchControls::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<TouchControls>() : nullptr;
}

std::optional<std::size_t> TouchControls::AxisIndex(std::string_view axisName) {
    for (std::size_t i = 0; i < kAxes.size(); ++i)
        if (kAxes[i] == axisName) return i;
    return std::nullopt;
}

// NaN and infinity are stored as 0, since an infinite value would outweigh every other source in
// GetAxis. A Horizontal of 1.7 becomes 1, a "Mouse X" of 1.7 stays 1.7.
float TouchControls::Clamped(std::size_t axis, float value) {
    if (!std::isfinite(value)) return 0.0f;
    // The stick axes are a position in [-1, 1]; the mouse axes are per-frame deltas of any size.
    return axis == kHorizontal || axis == kVertical ? std::clamp(value, -1.0f, 1.0f) : value;
}

float TouchControls::GetAxis(const std::string& axisName) {
    auto i = AxisIndex(axisName);
    if (!i) {
        WarnUnknownAxis("TouchControls::GetAxis", axisName);
        return 0.0f;
    }
    TouchControls* self = Current();
    if (!self) return 0.0f;
    // The comparison is strict, so on equal magnitudes the source listed first in the enum wins:
    // Script -0.5 against Keyboard 0.5 reads -0.5.
    float best = 0.0f;
    for (const auto& source : self->held_)
        if (std::fabs(source[*i]) > std::fabs(best)) best = source[*i];
    return best;
}

bool TouchControls::GetKeyDown(KeyCode key) {
    TouchControls* self = Current();
    if (!self) return false;
    // Presses dated for the next frame may already be listed; they do not match yet.
    for (const auto& [k, frame] : self->presses_)
        if (k == key && frame == Time::frameCount) return true;
    return false;
}

bool TouchControls::GetKey(KeyCode key) {
    TouchControls* self = Current();
    const int k = static_cast<int>(key);
    // The range check keeps k inside the per-source arrays; codes outside it read as not held.
    if (!self || k <= 0 || k >= kKeyCodeCount) return false;
    for (const auto& source : self->keysHeld_)
        if (source[k]) return true;
    return false;
}

TouchControls::Device TouchControls::lastDevice() {
    TouchControls* self = Current();
    return self ? self->lastDevice_ : Device::Keyboard;
}

bool TouchControls::SetVirtualAxis(std::string_view axisName, float value) {
    auto i = AxisIndex(axisName);
    if (!i) {
        WarnUnknownAxis("TouchControls::SetVirtualAxis", axisName);
        return false;
    }
    World* world = World::Current();
    if (!world) return false;
    world->EnsureSystem<TouchControls>().SetSourceAxis(Source::Virtual, *i, value);
    return true;
}

void TouchControls::PressVirtualKey(KeyCode key) {
    if (World* world = World::Current()) world->EnsureSystem<TouchControls>().PressKey(key);
}

void TouchControls::HoldVirtualKey(KeyCode key, bool held) {
    if (World* world = World::Current())
        world->EnsureSystem<TouchControls>().SetKeyHeld(Source::Virtual, key, held);
}

void TouchControls::SetKeyHeld(Source source, KeyCode key, bool held) {
    const int k = static_cast<int>(key);
    if (k > 0 && k < kKeyCodeCount) keysHeld_[Slot(source)][k] = held;
}

bool TouchControls::KeyHeld(Source source, KeyCode key) const {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount && keysHeld_[Slot(source)][k];
}

void TouchControls::ReleaseKeys(Source source) {
    keysHeld_[Slot(source)].fill(false);
}

bool TouchControls::HoldAxis(std::string_view axisName, float value) {
    auto i = AxisIndex(axisName);
    if (!i) return false;
    SetSourceAxis(Source::Script, *i, value);
    return true;
}

// Between frames, Time::frameCount names the frame that has just run; during one, the frame under way.
// Either way a press from game code or the console belongs to the frame after it.
void TouchControls::PressKey(KeyCode key) {
    // Pressed while frameCount is 41, the key reads down throughout frame 42, whatever order the
    // game code runs in.
    if (key != KeyCode::None) presses_.emplace_back(key, Time::frameCount + 1);
}

void TouchControls::KeyWentDown(KeyCode key) {
    if (key != KeyCode::None) presses_.emplace_back(key, Time::frameCount);
}

void TouchControls::SetSourceAxis(Source source, std::size_t axis, float value) {
    if (axis < kAxes.size()) held_[Slot(source)][axis] = Clamped(axis, value);
}

float TouchControls::SourceAxis(Source source, std::size_t axis) const {
    return axis < kAxes.size() ? held_[Slot(source)][axis] : 0.0f;
}

void TouchControls::BeginFrame() {
    // At frame 42 presses dated 41 go, and those for 42 or later stay. Axes and held keys are not
    // touched: they last until their source changes them.
    std::erase_if(presses_, [](const auto& press) { return press.second < Time::frameCount; });
}

}  // namespace engine
