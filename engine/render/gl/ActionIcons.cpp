#include "engine/render/gl/ActionIcons.h"

#include <cmath>
#include <numbers>

namespace engine::gl {

namespace {

using Icon = OnScreenControls::Icon;

// Icons are laid out on a unit square from -1 to 1 (y down, as on screen), scaled to the button.
struct Pen {
    ImDrawList& dl;
    ImVec2 c;
    float u;  // pixels per unit
    ImU32 colour;

    ImVec2 At(float x, float y) const { return {c.x + x * u, c.y + y * u}; }
    void Line(float x0, float y0, float x1, float y1, float width) const {
        dl.AddLine(At(x0, y0), At(x1, y1), colour, width * u);
    }
    void Disc(float x, float y, float r) const { dl.AddCircleFilled(At(x, y), r * u, colour, 20); }
    void Ring(float x, float y, float r, float width) const {
        dl.AddCircle(At(x, y), r * u, colour, 24, width * u);
    }
    void Box(float x0, float y0, float x1, float y1, float rounding) const {
        dl.AddRectFilled(At(x0, y0), At(x1, y1), colour, rounding * u);
    }
    void Triangle(float x0, float y0, float x1, float y1, float x2, float y2) const {
        dl.AddTriangleFilled(At(x0, y0), At(x1, y1), At(x2, y2), colour);
    }
    // A star of `points` tips between radius `outer` and `inner`, one tip straight up.
    void Star(float x, float y, int points, float outer, float inner) const {
        const float step = std::numbers::pi_v<float> / static_cast<float>(points);
        for (int i = 0; i < points * 2; ++i) {
            const float a0 = step * static_cast<float>(i) - std::numbers::pi_v<float> / 2.0f;
            const float a1 = a0 + step;
            const float r0 = i % 2 == 0 ? outer : inner, r1 = i % 2 == 0 ? inner : outer;
            Triangle(x, y, x + std::cos(a0) * r0, y + std::sin(a0) * r0, x + std::cos(a1) * r1,
                     y + std::sin(a1) * r1);
        }
    }
    // Three short strokes trailing to the left: the thing moves right.
    void Speed(float x, float y) const {
        Line(x - 0.35f, y - 0.3f, x, y - 0.3f, 0.09f);
        Line(x - 0.5f, y, x, y, 0.09f);
        Line(x - 0.35f, y + 0.3f, x, y + 0.3f, 0.09f);
    }
};

void Fist(const Pen& p) {
    // Four knuckles over the back of the hand, the thumb folded across the front.
    for (int i = 0; i < 4; ++i) p.Disc(-0.42f + 0.28f * static_cast<float>(i), -0.32f, 0.16f);
    p.Box(-0.58f, -0.34f, 0.52f, 0.42f, 0.18f);
    p.Box(-0.4f, 0.42f, 0.32f, 0.72f, 0.08f);  // the wrist
    p.dl.AddLine(p.At(-0.5f, 0.02f), p.At(0.2f, 0.02f), IM_COL32(20, 20, 30, 200), 0.08f * p.u);
}

void Kick(const Pen& p) {
    // A figure leaning back on one leg, the other kicked out level to the right.
    p.Disc(-0.38f, -0.62f, 0.19f);                 // head
    p.Line(-0.42f, -0.4f, -0.5f, 0.18f, 0.17f);    // body
    p.Line(-0.5f, 0.18f, -0.52f, 0.86f, 0.16f);    // standing leg
    p.Line(-0.5f, 0.18f, 0.72f, -0.05f, 0.17f);    // kicking leg
    p.Disc(0.76f, -0.06f, 0.13f);                  // foot
    p.Line(-0.44f, -0.28f, -0.02f, -0.5f, 0.12f);  // arms
    p.Line(-0.44f, -0.28f, -0.85f, -0.02f, 0.12f);
}

void HeavyBlow(const Pen& p) {
    // An impact burst with a hole in its middle.
    p.Star(0.0f, 0.0f, 8, 0.85f, 0.45f);
    p.dl.AddCircleFilled(p.At(0.0f, 0.0f), 0.22f * p.u, IM_COL32(20, 20, 30, 200), 16);
}

void Laser(const Pen& p) {
    // An eye (an almond of two arcs, as a ring clipped by its lids) firing two beams to the right.
    p.Ring(-0.35f, 0.0f, 0.34f, 0.1f);
    p.Disc(-0.35f, 0.0f, 0.15f);
    p.Line(-0.05f, -0.12f, 0.85f, -0.42f, 0.1f);
    p.Line(-0.05f, 0.12f, 0.85f, 0.42f, 0.1f);
    p.Line(0.0f, 0.0f, 0.9f, 0.0f, 0.1f);
}

void Throw(const Pen& p) {
    p.Star(0.25f, 0.0f, 4, 0.55f, 0.18f);
    p.Speed(-0.3f, 0.0f);
}

void ThrowBall(const Pen& p) {
    p.Disc(0.25f, 0.08f, 0.42f);
    p.Line(0.45f, -0.3f, 0.6f, -0.55f, 0.08f);  // the fuse
    p.Disc(0.66f, -0.62f, 0.08f);
    p.Speed(-0.3f, 0.08f);
}

void Fly(const Pen& p) {
    // A figure rising to the upper right, fist first, the cape streaming back, speed strokes behind.
    p.Triangle(0.12f, -0.28f, -0.7f, -0.3f, -0.2f, 0.35f);  // cape
    p.Line(-0.5f, 0.5f, 0.18f, -0.16f, 0.3f);               // body
    p.Disc(0.36f, -0.36f, 0.2f);                            // head
    p.Line(0.2f, -0.3f, 0.66f, -0.76f, 0.15f);              // arm ahead
    p.Disc(0.68f, -0.78f, 0.13f);                           // fist
    p.Line(-0.62f, 0.86f, -0.85f, 1.0f, 0.1f);              // speed strokes
    p.Line(-0.15f, 0.78f, -0.35f, 0.95f, 0.1f);
}

void DoublePunch(const Pen& p) {
    // Two fists side by side, the front one a little ahead and lower.
    for (float dx : {-0.42f, 0.42f}) {
        const float dy = dx > 0 ? 0.12f : -0.12f;
        for (int i = 0; i < 3; ++i) p.Disc(dx - 0.26f + 0.26f * static_cast<float>(i), dy - 0.28f, 0.13f);
        p.Box(dx - 0.38f, dy - 0.3f, dx + 0.38f, dy + 0.32f, 0.14f);
    }
}

void FlipKick(const Pen& p) {
    // A figure upside down, the kicking leg thrown up over it, the arc of the flip round it.
    p.Disc(0.05f, 0.62f, 0.18f);                 // head, at the bottom
    p.Line(0.05f, 0.42f, 0.0f, -0.1f, 0.17f);    // body
    p.Line(0.0f, -0.1f, -0.45f, -0.72f, 0.16f);  // kicking leg
    p.Disc(-0.5f, -0.78f, 0.12f);
    p.Line(0.0f, -0.1f, 0.4f, -0.45f, 0.14f);  // the other leg
    p.Ring(0.0f, 0.0f, 0.92f, 0.07f);
}

void SpinKick(const Pen& p) {
    // The kick with a sweep behind the foot: the leg swung round.
    Kick(p);
    p.dl.PathArcTo(p.At(-0.5f, 0.18f), 0.95f * p.u, -1.9f, -0.3f, 16);
    p.dl.PathStroke(p.colour, 0, 0.08f * p.u);
}

void Arrow(const Pen& p, float dir) {
    // dir -1 points up, 1 down.
    p.Triangle(0.0f, 0.7f * dir, -0.6f, 0.0f, 0.6f, 0.0f);
    p.Box(-0.22f, dir < 0 ? 0.0f : -0.65f, 0.22f, dir < 0 ? 0.65f : 0.0f, 0.05f);
}

}  // namespace

void DrawActionIcon(ImDrawList& dl, OnScreenControls::Icon icon, ImVec2 centre, float radius, ImU32 colour) {
    const Pen p{dl, centre, radius * kIconUnit, colour};
    switch (icon) {
        case Icon::Kick:
            Kick(p);
            break;
        case Icon::Fist:
            Fist(p);
            break;
        case Icon::HeavyBlow:
            HeavyBlow(p);
            break;
        case Icon::Laser:
            Laser(p);
            break;
        case Icon::Throw:
            Throw(p);
            break;
        case Icon::ThrowBall:
            ThrowBall(p);
            break;
        case Icon::Fly:
            Fly(p);
            break;
        case Icon::Climb:
            Arrow(p, -1.0f);
            break;
        case Icon::Sink:
            Arrow(p, 1.0f);
            break;
        case Icon::DoublePunch:
            DoublePunch(p);
            break;
        case Icon::FlipKick:
            FlipKick(p);
            break;
        case Icon::SpinKick:
            SpinKick(p);
            break;
    }
}

}  // namespace engine::gl
