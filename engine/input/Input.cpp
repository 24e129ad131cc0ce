/*
 * Answers key, button, pointer and axis queries from state that the setters write. The static
 * queries look up the current world's Input and read false or zero without one. Presses, releases
 * and mouse deltas are stored with the frame number they happened in, so they expire by themselves
 * when Time::frameCount moves on; the setters must therefore run in the same frame as the readers.
 * Mouse buttons share the key arrays. The key axes are worked out from the held keys, and Sync
 * smooths them at most once a frame.
 */
#include "engine/input/Input.h"

#include <cmath>
#include <set>

#include "engine/core/Mathf.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Axis numbers: the two smoothed key axes, then the three mouse deltas.
constexpr int kHorizontal = 0, kVertical = 1, kMouseX = 2, kMouseY = 3, kScroll = 4;

// None (0) gives -1 just as out-of-range values do, so callers must test the result before
// indexing.
int KeyIndex(KeyCode key) {
    int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount ? k : -1;
}

KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace

Input* Input::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<Input>() : nullptr;
}

int Input::AxisOf(const std::string& axisName, const char* where) {
    if (axisName == "Horizontal") return kHorizontal;
    if (axisName == "Vertical") return kVertical;
    if (axisName == "Mouse X") return kMouseX;
    if (axisName == "Mouse Y") return kMouseY;
    if (axisName == "Mouse ScrollWheel") return kScroll;
    // Both axis getters share this set, so a name is logged once even if each of them is asked for
    // it.
    static std::set<std::string> warned;
    if (warned.insert(axisName).second)
        Log::Warning(std::string(where) + ": unknown axis '" + axisName +
                     "' (axes: Horizontal, Vertical, \"Mouse X\", \"Mouse Y\", \"Mouse ScrollWheel\")");
    return -1;
}

float Input::GetAxis(const std::string& axisName) {
    int axis = AxisOf(axisName, "Input::GetAxis");
    Input* self = Current();
    if (axis < 0 || !self) return 0.0f;
    // Subtracting kMouseX turns the axis number into an index of mouseDelta_: "Mouse Y" is 3 and
    // reads slot 1.
    if (axis >= kMouseX) return self->MouseDelta(axis - kMouseX);
    self->Sync();
    return self->smoothed_[axis];
}

float Input::GetAxisRaw(const std::string& axisName) {
    int axis = AxisOf(axisName, "Input::GetAxisRaw");
    Input* self = Current();
    if (axis < 0 || !self) return 0.0f;
    return axis >= kMouseX ? self->MouseDelta(axis - kMouseX) : self->KeyboardAxis(axis);
}

bool Input::GetKey(KeyCode key) {
    Input* self = Current();
    return self && self->KeyHeld(key);
}

bool Input::GetKeyDown(KeyCode key) {
    Input* self = Current();
    int k = KeyIndex(key);
    return self && k >= 0 && self->downFrame_[k] == Time::frameCount;
}

bool Input::GetKeyUp(KeyCode key) {
    Input* self = Current();
    int k = KeyIndex(key);
    return self && k >= 0 && self->upFrame_[k] == Time::frameCount;
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtonCount && GetKey(MouseKey(button));
}

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtonCount && GetKeyDown(MouseKey(button));
}

bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtonCount && GetKeyUp(MouseKey(button));
}

Vector3 Input::mousePosition() {
    Input* self = Current();
    return self ? self->mousePosition_ : Vector3();
}

bool Input::anyKey() {
    Input* self = Current();
    if (!self) return false;
    for (bool held : self->held_)
        if (held) return true;
    return false;
}

bool Input::anyKeyDown() {
    Input* self = Current();
    return self && self->anyDownFrame_ == Time::frameCount;
}

bool Input::SetKey(KeyCode key, bool down) {
    int k = KeyIndex(key);
    // A repeat stops here, before the stamps, so a key held for many frames counts as down only in
    // its first. A press and release within one frame leave both stamps set: GetKeyDown and
    // GetKeyUp are then true while GetKey is false.
    if (k < 0 || held_[k] == down) return false;
    held_[k] = down;
    (down ? downFrame_ : upFrame_)[k] = Time::frameCount;
    if (down) anyDownFrame_ = Time::frameCount;
    return true;
}

bool Input::KeyHeld(KeyCode key) const {
    int k = KeyIndex(key);
    return k >= 0 && held_[k];
}

void Input::SetMouseButton(int button, bool down) {
    if (button >= 0 && button < kMouseButtonCount) SetKey(MouseKey(button), down);
}

void Input::SetMousePosition(const Vector3& pixels) {
    mousePosition_ = pixels;
}

void Input::AddMouseDelta(int axis, float delta) {
    if (axis < 0 || axis > 2 || !std::isfinite(delta)) return;
    // The first delta of a frame clears all three totals and later ones add up, so moves of 2 and
    // 3 read as 5.
    if (mouseDeltaFrame_ != Time::frameCount) {
        mouseDelta_ = {};
        mouseDeltaFrame_ = Time::frameCount;
    }
    mouseDelta_[axis] += delta;
}

float Input::MouseDelta(int axis) const {
    return mouseDeltaFrame_ == Time::frameCount ? mouseDelta_[axis] : 0.0f;
}

void Input::ReleaseAll() {
    // Going through SetKey stamps the held keys as released this frame and leaves the others
    // alone.
    for (int k = 1; k < kKeyCodeCount; ++k) SetKey(static_cast<KeyCode>(k), false);
}

float Input::KeyboardAxis(int axis) const {
    // Two keys for the same direction still count as 1, and opposite directions cancel to 0.
    auto held = [this](KeyCode a, KeyCode b) { return held_[KeyIndex(a)] || held_[KeyIndex(b)]; };
    if (axis == kHorizontal)
        return (held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) -
               (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
    if (axis == kVertical)
        return (held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) -
               (held(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f);
    return 0.0f;
}

void Input::Sync() {
    if (syncedFrame_ == Time::frameCount) return;
    // Marking the frame first makes later reads in it return the same value, however many
    // components ask.
    syncedFrame_ = Time::frameCount;
    float dt = Time::unscaledDeltaTime;
    for (int axis : {kHorizontal, kVertical}) {
        float target = KeyboardAxis(axis);
        float& value = smoothed_[axis];
        if (target == 0.0f) {
            value = Mathf::MoveTowards(value, 0.0f, gravity * dt);
            continue;
        }
        // With sensitivity 3 and a 0.1 s frame, pressing A alone at 0.6 gives -0.3 in that frame;
        // without the snap it would give 0.3.
        if (snap && value != 0.0f && (value > 0.0f) != (target > 0.0f)) value = 0.0f;
        value = Mathf::MoveTowards(value, target, sensitivity * dt);
    }
}

void Input::EndFrame() {
    // Sync only adds the current frame's time, so a frame in which no axis was read would
    // otherwise be lost from the smoothing.
    Sync();
}

}  // namespace engine
