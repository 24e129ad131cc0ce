/*
 * Turns mouse and finger presses into virtual axes and keys. PointerDown decides which control a
 * pointer grabs and records it in touches_; PointerMove and PointerUp then act on that record by
 * id, wherever the pointer has gone since. Stick and button changes reach TouchControls at once,
 * whereas trackpad motion gathers in drag_ until BeginFrame passes it on. All positions are
 * derived from the current screen size on every call, so nothing has to be updated after a resize.
 */
#include "engine/render/OnScreenControls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
constexpr float kReferenceHeight = 720.0f;
// Compares squared lengths, which avoids a square root; a point exactly on the rim counts as
// inside.
bool Inside(const OnScreenControls::Circle& c, Vector2 p) {
    const float dx = p.x - c.centre.x, dy = p.y - c.centre.y;
    return dx * dx + dy * dy <= c.radius * c.radius;
}
}  // namespace

float OnScreenControls::Scale() const {
    // A 1440-pixel-high screen gives 2, so every offset and radius doubles. Width plays no part.
    return Canvas::screenSize.y / kReferenceHeight;
}

bool OnScreenControls::visible() const {
    World* world = World::Current();
    return world && world->activeScene().buildIndex() > 0;
}

OnScreenControls::Circle OnScreenControls::joystick() const {
    const float s = Scale();
    // At 720 pixels high the centre is (170, 550) and the radius 110.
    return {{170.0f * s, Canvas::screenSize.y - 170.0f * s}, 110.0f * s};
}

Vector2 OnScreenControls::knob() const {
    const Circle j = joystick();
    Vector2 v = stick_;
    bool fingerOnStick = false;
    // Only the finger that owns the stick counts; one recorded as Grab::None does not.
    for (const Touch& t : touches_) fingerOnStick = fingerOnStick || t.grab == Grab::Joystick;
    if (!fingerOnStick) {
        // Diagonal keys give (1, 1): drawn on the rim, as a stick pushed that way would be.
        v = {TouchControls::GetAxis("Horizontal"), TouchControls::GetAxis("Vertical")};
        const float m = std::sqrt(v.x * v.x + v.y * v.y);
        if (m > 1.0f) v = {v.x / m, v.y / m};
    }
    // The stick's y points up and the screen's points down, hence the minus.
    return {j.centre.x + v.x * j.radius, j.centre.y - v.y * j.radius};
}

OnScreenControls::Layout OnScreenControls::layout() const {
    World* world = World::Current();
    return world && world->activeScene().name() == "street" ? Layout::Street : Layout::Rescue;
}

std::vector<OnScreenControls::ButtonSpot> OnScreenControls::buttons() const {
    const float s = Scale();
    const float w = Canvas::screenSize.x, h = Canvas::screenSize.y;
    // Offsets are measured from the lower right corner, so the buttons stay by that edge at any
    // aspect ratio.
    auto at = [&](float fromRight, float fromBottom) {
        return Vector2{w - fromRight * s, h - fromBottom * s};
    };
    const float r = 42.0f * s, small = 32.0f * s;
    if (layout() == Layout::Street) {
        // The pad names follow ThirdPersonUserControl's street layout (padBindings).
        return {{{at(330, 170), r}, KeyCode::G, "punch", Icon::Fist, "G", "X", false},
                {{at(230, 170), r}, KeyCode::H, "flip kick", Icon::FlipKick, "H", "Y", false},
                {{at(130, 170), r}, KeyCode::J, "right-leg kick", Icon::Kick, "J", "B", false},
                {{at(330, 70), r}, KeyCode::K, "double punch", Icon::DoublePunch, "K", "A", false},
                {{at(230, 70), r}, KeyCode::L, "roundhouse kick", Icon::SpinKick, "L", "RB", false},
                {{at(130, 70), r}, KeyCode::E, "fire", Icon::ThrowBall, "E", "LB", false}};
    }
    // The pad names follow SdlInput's default bindings.
    return {{{at(330, 170), r}, KeyCode::G, "kick", Icon::Kick, "G", "A", false},
            {{at(230, 170), r}, KeyCode::H, "punch", Icon::Fist, "H", "B", false},
            {{at(130, 170), r}, KeyCode::K, "heavy blow", Icon::HeavyBlow, "K", "X", false},
            {{at(330, 70), r}, KeyCode::E, "laser", Icon::Laser, "E", "Y", false},
            {{at(230, 70), r}, KeyCode::R, "throw", Icon::Throw, "R", "LB", false},
            {{at(130, 70), r}, KeyCode::T, "throw ball", Icon::ThrowBall, "T", "RB", false},
            {{at(130, 290), r}, KeyCode::F, "fly", Icon::Fly, "F", "L3", false},
            {{at(230, 280), small}, KeyCode::Space, "climb", Icon::Climb, "SPACE", "RT", true},
            {{at(310, 280), small}, KeyCode::LeftControl, "sink", Icon::Sink, "CTRL", "LT", true}};
}

Rect OnScreenControls::trackpad() const {
    const float w = Canvas::screenSize.x, h = Canvas::screenSize.y;
    // The right half above the buttons, below the top bar of the HUD.
    return Rect(w * 0.5f, h * 0.15f, w * 0.5f, h * 0.45f);
}

void OnScreenControls::SetStick(Vector2 at) {
    const Circle j = joystick();
    // At 720 pixels high, a finger at (225, 550) gives ((225 - 170) / 110, 0) = (0.5, 0).
    Vector2 v{(at.x - j.centre.x) / j.radius, (j.centre.y - at.y) / j.radius};
    const float m = std::sqrt(v.x * v.x + v.y * v.y);
    // A finger may slide far outside the ring; the vector is cut to length 1 and keeps its
    // direction.
    if (m > 1.0f) v = {v.x / m, v.y / m};
    stick_ = v;
    TouchControls::SetVirtualAxis("Horizontal", v.x);
    TouchControls::SetVirtualAxis("Vertical", v.y);
}

std::optional<KeyCode> OnScreenControls::held() const {
    for (const Touch& t : touches_)
        if (t.grab == Grab::Button) return t.key;
    return std::nullopt;
}

bool OnScreenControls::IsHeld(KeyCode key) const {
    for (const Touch& t : touches_)
        if (t.grab == Grab::Button && t.key == key) return true;
    return false;
}

// The pointer returned points into touches_, so adding or erasing a touch invalidates it.
OnScreenControls::Touch* OnScreenControls::Find(PointerId id) {
    for (Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

bool OnScreenControls::PointerDown(Vector2 p, PointerId id) {
    if (!visible()) return false;
    if (Find(id)) PointerUp(p, id);  // a press without its release: the old one ends here
    const Circle j = joystick();
    // The stick takes presses a little beyond its drawn ring: 132 pixels instead of 110 at 720
    // high.
    if (Inside({j.centre, j.radius * 1.2f}, p)) {
        bool stickHeld = false;
        for (const Touch& t : touches_) stickHeld = stickHeld || t.grab == Grab::Joystick;
        // A second finger on the stick is still recorded, so its moves and release find an entry
        // that does nothing. It does not take over when the first finger lifts.
        touches_.push_back({id, stickHeld ? Grab::None : Grab::Joystick, p, KeyCode::None});
        if (!stickHeld) SetStick(p);
        return true;
    }
    // Buttons are tested before the trackpad because the two overlap: at 720 pixels high the fly
    // button spans y 388 to 472 and the trackpad reaches down to 432.
    for (const ButtonSpot& b : buttons()) {
        if (!Inside(b.area, p)) continue;
        touches_.push_back({id, Grab::Button, p, b.key});
        TouchControls::PressVirtualKey(b.key);
        if (b.held) TouchControls::HoldVirtualKey(b.key, true);
        return true;
    }
    const Rect t = trackpad();
    if (p.x >= t.x && p.x < t.x + t.width && p.y >= t.y && p.y < t.y + t.height) {
        touches_.push_back({id, Grab::Trackpad, p, KeyCode::None});
        return true;
    }
    return false;
}

void OnScreenControls::PointerMove(Vector2 p, PointerId id) {
    Touch* t = Find(id);
    if (!t) return;
    if (t->grab == Grab::Joystick) SetStick(p);
    if (t->grab == Grab::Trackpad) {
        // Several moves can arrive in one frame, so each adds only its step since the last one;
        // without moving `last` along, the same distance would count twice.
        drag_ = {drag_.x + p.x - t->last.x, drag_.y + p.y - t->last.y};
        t->last = p;
    }
}

void OnScreenControls::PointerUp(Vector2, PointerId id) {
    Touch* t = Find(id);
    if (!t) return;
    if (t->grab == Grab::Joystick) {
        stick_ = {};
        TouchControls::SetVirtualAxis("Horizontal", 0.0f);
        TouchControls::SetVirtualAxis("Vertical", 0.0f);
    }
    // Copied out first, because the erase below invalidates t. The erase must in turn come before
    // IsHeld, or this touch would still count as holding the key.
    const Grab grab = t->grab;
    const KeyCode key = t->key;
    touches_.erase(touches_.begin() + (t - touches_.data()));
    // Two fingers may hold one hold button: it lets go with the last.
    if (grab == Grab::Button && !IsHeld(key)) TouchControls::HoldVirtualKey(key, false);
}

// Goes through PointerUp so that axes and held keys are reset too. Ids are unique in touches_, so
// each pass removes the last entry and the loop ends.
void OnScreenControls::ReleaseAll() {
    while (!touches_.empty()) PointerUp({}, touches_.back().id);
}

// Runs the scene check first, so touches left from an action scene let go of their keys and axes
// once the controls are hidden.
void OnScreenControls::BeginFrame() {
    if (!visible() && !touches_.empty()) ReleaseAll();
    // Screen y grows downwards; "Mouse Y" is positive upwards.
    TouchControls::SetVirtualAxis("Mouse X", drag_.x * trackpadAxisPerPixel);
    TouchControls::SetVirtualAxis("Mouse Y", -drag_.y * trackpadAxisPerPixel);
    // Each pixel is handed over once; a frame without dragging therefore writes zero to both axes.
    drag_ = {};
}

}  // namespace engine
