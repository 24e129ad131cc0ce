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

bool OnScreenControls::PointerDown(Vector2 p) {
    if (!visible()) return false;
    const Circle j = joystick();
    if (Inside({j.centre, j.radius * 1.2f}, p)) {
        grab_ = Grab::Joystick;
        SetStick(p);
        return true;
    }
    for (const ButtonSpot& b : buttons()) {
        if (!Inside(b.area, p)) continue;
        grab_ = Grab::Button;
        held_ = b.key;
        TouchControls::PressVirtualKey(b.key);
        return true;
    }
    const Rect t = trackpad();
    if (p.x >= t.x && p.x < t.x + t.width && p.y >= t.y && p.y < t.y + t.height) {
        grab_ = Grab::Trackpad;
        last_ = p;
        return true;
    }
    return false;
}

void OnScreenControls::PointerMove(Vector2 p) {
    if (grab_ == Grab::Joystick) SetStick(p);
    if (grab_ == Grab::Trackpad) {
        drag_ = {drag_.x + p.x - last_.x, drag_.y + p.y - last_.y};
        last_ = p;
    }
}

void OnScreenControls::PointerUp(Vector2) {
    if (grab_ == Grab::Joystick) {
        stick_ = {};
        TouchControls::SetVirtualAxis("Horizontal", 0.0f);
        TouchControls::SetVirtualAxis("Vertical", 0.0f);
    }
    grab_ = Grab::None;
    held_.reset();
}

void OnScreenControls::BeginFrame() {
    if (!visible() && grab_ != Grab::None) PointerUp({});
    // Screen y grows downwards; "Mouse Y" is positive upwards.
    TouchControls::SetVirtualAxis("Mouse X", drag_.x * trackpadAxisPerPixel);
    TouchControls::SetVirtualAxis("Mouse Y", -drag_.y * trackpadAxisPerPixel);
    drag_ = {};
}

}  // namespace engine
