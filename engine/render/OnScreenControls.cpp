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
bool Inside(const OnScreenControls::Circle& c, Vector2 p) {
    const float dx = p.x - c.centre.x, dy = p.y - c.centre.y;
    return dx * dx + dy * dy <= c.radius * c.radius;
}
}  // namespace

float OnScreenControls::Scale() const {
    return Canvas::screenSize.y / kReferenceHeight;
}

bool OnScreenControls::visible() const {
    World* world = World::Current();
    return world && world->activeScene().buildIndex() > 0;
}

OnScreenControls::Circle OnScreenControls::joystick() const {
    const float s = Scale();
    return {{170.0f * s, Canvas::screenSize.y - 170.0f * s}, 110.0f * s};
}

Vector2 OnScreenControls::knob() const {
    const Circle j = joystick();
    return {j.centre.x + stick_.x * j.radius, j.centre.y - stick_.y * j.radius};
}

std::array<OnScreenControls::ButtonSpot, OnScreenControls::kButtons> OnScreenControls::buttons() const {
    const float s = Scale();
    const float w = Canvas::screenSize.x, h = Canvas::screenSize.y;
    auto at = [&](float fromRight, float fromBottom) {
        return Vector2{w - fromRight * s, h - fromBottom * s};
    };
    const float r = 42.0f * s;
    return {{{{at(330, 170), r}, KeyCode::G, "G"},
             {{at(230, 170), r}, KeyCode::H, "H"},
             {{at(130, 170), r}, KeyCode::K, "K"},
             {{at(330, 70), r}, KeyCode::E, "E"},
             {{at(230, 70), r}, KeyCode::R, "R"},
             {{at(130, 70), r}, KeyCode::T, "T"},
             {{at(130, 290), r}, KeyCode::F, "FLY"}}};
}

Rect OnScreenControls::trackpad() const {
    const float w = Canvas::screenSize.x, h = Canvas::screenSize.y;
    // The right half above the buttons, below the top bar of the HUD.
    return Rect(w * 0.5f, h * 0.15f, w * 0.5f, h * 0.45f);
}

void OnScreenControls::SetStick(Vector2 at) {
    const Circle j = joystick();
    Vector2 v{(at.x - j.centre.x) / j.radius, (j.centre.y - at.y) / j.radius};
    const float m = std::sqrt(v.x * v.x + v.y * v.y);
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

OnScreenControls::Touch* OnScreenControls::Find(PointerId id) {
    for (Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

bool OnScreenControls::PointerDown(Vector2 p, PointerId id) {
    if (!visible()) return false;
    if (Find(id)) PointerUp(p, id);  // a press without its release: the old one ends here
    const Circle j = joystick();
    if (Inside({j.centre, j.radius * 1.2f}, p)) {
        bool stickHeld = false;
        for (const Touch& t : touches_) stickHeld = stickHeld || t.grab == Grab::Joystick;
        touches_.push_back({id, stickHeld ? Grab::None : Grab::Joystick, p, KeyCode::None});
        if (!stickHeld) SetStick(p);
        return true;
    }
    for (const ButtonSpot& b : buttons()) {
        if (!Inside(b.area, p)) continue;
        touches_.push_back({id, Grab::Button, p, b.key});
        TouchControls::PressVirtualKey(b.key);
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
    touches_.erase(touches_.begin() + (t - touches_.data()));
}

void OnScreenControls::ReleaseAll() {
    while (!touches_.empty()) PointerUp({}, touches_.back().id);
}

void OnScreenControls::BeginFrame() {
    if (!visible() && !touches_.empty()) ReleaseAll();
    // Screen y grows downwards; "Mouse Y" is positive upwards.
    TouchControls::SetVirtualAxis("Mouse X", drag_.x * trackpadAxisPerPixel);
    TouchControls::SetVirtualAxis("Mouse Y", -drag_.y * trackpadAxisPerPixel);
    drag_ = {};
}

}  // namespace engine
