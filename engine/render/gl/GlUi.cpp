/*
 * Turns the world's UI into Dear ImGui draw commands each frame and renders them into the bound
 * framebuffer. GlUi::Draw walks the placed objects with UiWalk, and a Painter turns each active
 * widget into quads, glyphs or triangle fans in screen pixels. Order of submission is order of
 * depth: touch controls first, then GUI pictures, then the widgets, later ones covering earlier
 * ones. Pieces and FitAspect work out image geometry without drawing, and the Painter adds texture
 * and colour. Broken text lines are kept in textLines_ from frame to frame and swept after each
 * walk.
 */
#include "engine/render/gl/GlUi.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/render/OnScreenControls.h"
#include "engine/render/gl/ActionIcons.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayoutCache.h"
#include "engine/ui/UiWalk.h"

// The OpenGL 3 backend of Debian's libimgui; its header sits in the backends folder.
#include <backends/imgui_impl_opengl3.h>

namespace engine::gl {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Each channel is clamped before scaling, so a value outside 0..1 cannot spill into the
// neighbouring byte. Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
ImU32 Pack(const Color& c) {
    auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// Alpha multiplies as well, so a tint of alpha 0.5 halves whatever opacity the graphic already
// had.
Color Mul(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// How a widget's own graphics look for its state: held, faded when it takes no input.
Color StateTint(const GameObject* object, const Button* pressed) {
    const Selectable* s = object->GetComponent<Selectable>();
    if (!s || !s->isActiveAndEnabled()) return Color::white();
    // Tested before the held state, so a button that stops taking input while pressed shows faded,
    // not merely dark.
    if (!s->IsInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
    // Compared by identity, with the Button cast to its base so both pointers have the same type.
    if (pressed && static_cast<const Selectable*>(pressed) == s) return {0.78f, 0.78f, 0.78f, 1.0f};
    return Color::white();
}

struct Quad {
    ImVec2 min, max;  // screen pixels, top-left origin
};

Quad ToQuad(const Rect& r) {
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

Quad ScreenQuad(const RectTransform& rt, const UiPlacement& placement) {
    return ToQuad(placement.ToScreen(rt.rect()));
}

// A sprite pixel is one canvas unit on a canvas; in world UI (laid out in metres) a centimetre.
constexpr float kSpritePixelsPerMetre = 100.0f;
// Beyond this many tiles an image is drawn stretched (a tiny sprite over a big rect).
constexpr int kMaxTiles = 4096;

// Made anew for each Draw call. It keeps references to the draw list, the textures and the line
// cache, so it must not outlive them.
class Painter {
  public:
    Painter(ImDrawList& dl, GlTextures& textures, TextLayoutCache& lines)
        : dl_(dl), textures_(textures), lines_(lines) {}

    // Images that are not filled come from Pieces as a list of quads. A filled one is cut here:
    // straight fills shrink the quad and its uv range together, so the picture is cropped and not
    // squeezed, and the other methods go to Radial.
    void Image(const engine::Image& image, const Quad& area, float spriteScale, const Color& tint) {
        const Color c = Mul(image.DrawColor(), tint);
        // Leaves before the texture lookup, so an invisible image does not cause its picture to be
        // read.
        if (c.a <= 0.0f) return;
        GLuint tex = 0;
        // A texture of 0, from a missing sprite or an unreadable file, makes the image a flat
        // rectangle in its own colour.
        if (image.sprite && !image.sprite.file().empty()) tex = textures_.Picture(image.sprite.file());
        const float fill = image.GetFillAmount();
        if (image.type != ImageType::Filled) {
            const Rect r(area.min.x, area.min.y, area.max.x - area.min.x, area.max.y - area.min.y);
            for (const ImagePiece& p : GlUi::Pieces(image, r, spriteScale))
                Rectangle(ToQuad(p.screen), {p.uvMin.x, p.uvMin.y}, {p.uvMax.x, p.uvMax.y}, tex, Pack(c));
            return;
        }
        // The fitting comes before the fill is cut, so the fraction is measured along the visible
        // picture and not along the empty margins beside it.
        Quad q = area;
        if (image.preserveAspect)
            q = ToQuad(GlUi::FitAspect(
                Rect(area.min.x, area.min.y, area.max.x - area.min.x, area.max.y - area.min.y),
                image.sprite.size()));
        // A full image is one plain quad whatever its fill method, which also spares the radial
        // fan.
        if (fill >= 1.0f) {
            Rectangle(q, {0, 0}, {1, 1}, tex, Pack(c));
            return;
        }
        if (fill <= 0.0f) return;
        switch (image.fillMethod) {
            case FillMethod::Horizontal: {
                Quad part = q;
                // For a quad from x 100 to 300 and a fill of 0.25, w is 50. Origin 1 keeps the
                // right end, 250 to 300 with u 0.75 to 1; any other origin keeps the left end, 100
                // to 150 with u 0 to 0.25.
                const float w = (q.max.x - q.min.x) * fill;
                ImVec2 uv0{0, 0}, uv1{1, 1};
                if (image.fillOrigin == 1) {
                    part.min.x = q.max.x - w;
                    uv0.x = 1 - fill;
                } else {
                    part.max.x = q.min.x + w;
                    uv1.x = fill;
                }
                Rectangle(part, uv0, uv1, tex, Pack(c));
                return;
            }
            case FillMethod::Vertical: {
                Quad part = q;
                const float h = (q.max.y - q.min.y) * fill;
                ImVec2 uv0{0, 0}, uv1{1, 1};
                if (image.fillOrigin == 1) {  // from the top
                    part.max.y = q.min.y + h;
                    uv1.y = fill;
                } else {
                    // From the bottom: the lower edge stays put and the upper one moves. At height
                    // 200 and fill 0.25 the lowest 50 pixels show v 0.75 to 1.
                    part.min.y = q.max.y - h;
                    uv0.y = 1 - fill;
                }
                Rectangle(part, uv0, uv1, tex, Pack(c));
                return;
            }
            default:
                Radial(image, q, fill, tex, Pack(c));
                return;
        }
    }

    // Draws the label line by line as a block placed in the quad by its alignment. The colour is
    // the text's own times the state tint.
    void Text(const engine::Text& text, const Quad& q, float scale, bool fitHeight, const Color& tint) {
        const Color c = Mul(text.DrawColor(), tint);
        if (c.a <= 0.0f || text.text.empty()) return;
        ImFont* font = ImGui::GetFont();
        float size = std::max(1.0f, static_cast<float>(text.fontSize) * scale);
        // Caps the font size at the quad's height; Draw asks for this only in world UI. The floor
        // of 1 pixel keeps the size positive for a flat quad.
        if (fitHeight) size = std::max(1.0f, std::min(size, q.max.y - q.min.y));
        // Broken into lines by the UI's own rules (no line starts with a blank), each line aligned alone;
        // a label that stays the same is measured once, not every frame.
        const float width = std::max(1.0f, q.max.x - q.min.x);
        const std::vector<TextLayoutCache::Line>& lines =
            lines_.Lines(text.text, size, width, [&](std::string_view s) {
                // Measures without a wrap width (the 0), because the line breaking is the cache's
                // work and not ImGui's.
                return font->CalcTextSizeA(size, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
            });
        const float lineHeight = size;
        const float blockHeight = lineHeight * static_cast<float>(lines.size());
        // The alignment is read as a 3 by 3 grid counted row by row from the upper left: value 5
        // gives column 2 and row 1, right-aligned at middle height. Reordering the enum would
        // break this.
        const int a = static_cast<int>(text.alignment);
        const int column = a % 3, row = a / 3;
        // The spare height is split by row: two lines of 20 in a quad 100 high leave 60, so the
        // middle row starts 30 down. A block taller than the quad gives a negative offset and,
        // when centred, spills over equally above and below.
        float y = q.min.y + (row == 0 ? 0.0f : (q.max.y - q.min.y - blockHeight) * (row == 1 ? 0.5f : 1.0f));
        for (const TextLayoutCache::Line& line : lines) {
            const float x = q.min.x + (column == 0 ? 0.0f : (width - line.width) * (column == 1 ? 0.5f : 1.0f));
            dl_.AddText(font, size, {x, y}, Pack(c), line.text.c_str(), line.text.c_str() + line.text.size());
            y += lineHeight;
        }
    }

    // A value widget with no child graphics of its own: a track with the filled part and a handle.
    void Track(const Quad& q, float from, float to, bool vertical, bool reversed, const Color& tint) {
        dl_.AddRectFilled(q.min, q.max, Pack(Mul({0.2f, 0.2f, 0.22f, 0.85f}, tint)), 3.0f);
        // Mirrors the range about the middle. The swap keeps from below to: 0.2 to 0.5 becomes 0.5
        // to 0.8.
        if (reversed) {
            std::swap(from, to);
            from = 1 - from;
            to = 1 - to;
        }
        Quad part = q;
        if (vertical) {
            const float h = q.max.y - q.min.y;
            // Values grow upwards while screen y grows downwards, so the top edge comes from to
            // and the bottom edge from from. On a track 200 high ending at y 300, the range 0 to
            // 0.25 fills y 250 to 300.
            part.min.y = q.max.y - h * to;
            part.max.y = q.max.y - h * from;
        } else {
            const float w = q.max.x - q.min.x;
            part.min.x = q.min.x + w * from;
            part.max.x = q.min.x + w * to;
        }
        dl_.AddRectFilled(part.min, part.max, Pack(Mul({0.85f, 0.85f, 0.9f, 1.0f}, tint)), 3.0f);
    }

    void Picture(const GUIDrawCommand& cmd) {
        const GLuint tex = textures_.TargetColor(cmd.texture.name());
        // A render target that has not been drawn yet has no colour texture, so the picture is
        // left out for this frame.
        if (!tex) return;
        const ImVec2 a{cmd.screenRect.x, cmd.screenRect.y};
        const ImVec2 b{cmd.screenRect.x + cmd.screenRect.width, cmd.screenRect.y + cmd.screenRect.height};
        const ImU32 col = Pack(cmd.material.color());
        const float shorter = std::min(cmd.screenRect.width, cmd.screenRect.height);
        // GL textures have their first row at the bottom.
        const ImVec2 uv0{0, 1}, uv1{1, 0};
        const auto id = reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex));
        switch (cmd.material.mask()) {
            case MaterialMask::None:
                dl_.AddImage(id, a, b, uv0, uv1, col);
                break;
            case MaterialMask::Rounded:
                // The corner radius follows the shorter side: a picture of 160 by 120 gets corners
                // of 15 pixels.
                dl_.AddImageRounded(id, a, b, uv0, uv1, col, shorter / 8.0f);
                break;
            case MaterialMask::Circle:
                // Half the shorter side makes a square picture a circle; an oblong one gets round
                // ends instead.
                dl_.AddImageRounded(id, a, b, uv0, uv1, col, shorter / 2.0f);
                break;
        }
    }

  private:
    void Rectangle(const Quad& q, ImVec2 uv0, ImVec2 uv1, GLuint tex, ImU32 col) {
        // GL never hands out 0 as a texture name, so it can stand for "no picture" here. With a
        // texture, the colour multiplies the picture.
        if (tex)
            dl_.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex)), q.min, q.max, uv0,
                         uv1, col);
        else
            dl_.AddRectFilled(q.min, q.max, col);
    }

    // A dial: the part of the rect swept from the origin's direction through fill of the full turn
    // (360, 180 or 90 degrees), the fan clipped to the rect. Screen y grows downwards, so a growing
    // angle turns clockwise.
    void Radial(const engine::Image& image, const Quad& q, float fill, GLuint tex, ImU32 col) {
        const ImVec2 mid{(q.min.x + q.max.x) * 0.5f, (q.min.y + q.max.y) * 0.5f};
        ImVec2 centre = mid;
        float start = 0, sweep = 2 * kPi;
        // Wraps the origin into 0..3 so it can index the tables below, negative values included:
        // -1 gives 3 and 5 gives 1.
        const int o = ((image.fillOrigin % 4) + 4) % 4;
        const float deg = kPi / 180.0f;
        const bool cw = image.fillClockwise;
        if (image.fillMethod == FillMethod::Radial360) {
            const float origins[4] = {90 * deg, 0, 270 * deg, 180 * deg};  // bottom, right, top, left
            start = origins[o];
        } else if (image.fillMethod == FillMethod::Radial180) {
            sweep = kPi;
            // A half dial is centred on the middle of the origin's side: bottom, left, top, right.
            // The start lies a quarter turn off the inward direction, so the sweep covers the
            // rect. From the bottom and clockwise it starts at 270 - 90 = 180 degrees, pointing
            // left, and passes through up to end pointing right.
            const ImVec2 centres[4] = {
                {mid.x, q.max.y}, {q.min.x, mid.y}, {mid.x, q.min.y}, {q.max.x, mid.y}};
            const float inward[4] = {270 * deg, 0, 90 * deg, 180 * deg};
            centre = centres[o];
            start = inward[o] + (cw ? -90 : 90) * deg;
        } else {
            sweep = kPi / 2;
            // A quarter dial is centred on a corner: bottom left, top left, top right, bottom
            // right. The inward direction is the diagonal, and starting 45 degrees off it makes
            // the sweep run from one side of the corner to the other.
            const ImVec2 corners[4] = {
                {q.min.x, q.max.y}, {q.min.x, q.min.y}, {q.max.x, q.min.y}, {q.max.x, q.max.y}};
            const float inward[4] = {-45 * deg, 45 * deg, 135 * deg, 225 * deg};
            centre = corners[o];
            start = inward[o] + (cw ? -45 : 45) * deg;
        }
        // The sign carries the direction, since the loop below simply adds a share of total to
        // start.
        const float total = sweep * fill * (cw ? 1.0f : -1.0f);
        // One triangle for each 3 degrees or less, so a quarter turn takes about 30. The minimum
        // of 2 covers very small fills.
        const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(total) / (3 * deg))));
        const float w = q.max.x - q.min.x, h = q.max.y - q.min.y;
        // Finds where a ray from the centre leaves the rect: the smallest distance to a side it is
        // heading for. The 1e-6 threshold drops sides the ray runs along, where rounding noise in
        // the cosine or sine would otherwise decide the distance, and could make it 0 when the
        // centre lies on that side.
        auto edge = [&](float angle) {
            const float dx = std::cos(angle), dy = std::sin(angle);
            float t = FLT_MAX;
            if (dx > 1e-6f) t = std::min(t, (q.max.x - centre.x) / dx);
            if (dx < -1e-6f) t = std::min(t, (q.min.x - centre.x) / dx);
            if (dy > 1e-6f) t = std::min(t, (q.max.y - centre.y) / dy);
            if (dy < -1e-6f) t = std::min(t, (q.min.y - centre.y) / dy);
            if (t == FLT_MAX) t = 0;
            return ImVec2{centre.x + dx * t, centre.y + dy * t};
        };
        // Without a picture the fan uses the font atlas at its white pixel, so the same vertices
        // come out in flat colour.
        const ImTextureID id = tex ? reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex))
                                   : ImGui::GetIO().Fonts->TexID;
        const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
        auto uv = [&](ImVec2 p) {
            // The uv follows the position in the whole quad, so the fan uncovers a still picture.
            // The small minimum avoids dividing by zero for an empty quad.
            return tex ? ImVec2{(p.x - q.min.x) / std::max(w, 1e-3f), (p.y - q.min.y) / std::max(h, 1e-3f)}
                       : white;
        };
        // The texture has to be set before space is reserved, because changing it can begin a new
        // draw command.
        dl_.PushTextureID(id);
        // Each PrimVtx call writes one vertex and one index, so the counts reserved must match the
        // three calls per step exactly.
        dl_.PrimReserve(steps * 3, steps * 3);
        ImVec2 prev = edge(start);
        for (int i = 1; i <= steps; ++i) {
            const ImVec2 next = edge(start + total * static_cast<float>(i) / static_cast<float>(steps));
            // Corners fall between two rays; a point exactly at a corner keeps the fan inside the rect.
            dl_.PrimVtx(centre, uv(centre), col);
            dl_.PrimVtx(prev, uv(prev), col);
            dl_.PrimVtx(next, uv(next), col);
            prev = next;
        }
        dl_.PopTextureID();
    }

    ImDrawList& dl_;
    GlTextures& textures_;
    TextLayoutCache& lines_;
};

}  // namespace

GlUi::GlUi() = default;

GlUi::~GlUi() = default;

Rect GlUi::FitAspect(const Rect& area, Vector2 spriteSize) {
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || area.width <= 0.0f || area.height <= 0.0f)
        return area;
    const float aspect = spriteSize.x / spriteSize.y;
    // An area wider than the sprite keeps its full height and gets margins at the sides: a square
    // sprite in 200 by 100 becomes 100 by 100, moved 50 to the right.
    if (area.width / area.height > aspect) {
        const float w = area.height * aspect;
        return Rect(area.x + (area.width - w) * 0.5f, area.y, w, area.height);
    }
    // Otherwise the width is kept and the margins lie above and below.
    const float h = area.width / aspect;
    return Rect(area.x, area.y + (area.height - h) * 0.5f, area.width, h);
}

// Sliced and tiled images return early with their own quads. All else falls through to a single
// quad at the end, including those two types when the sprite has no size or k is not positive.
std::vector<ImagePiece> GlUi::Pieces(const engine::Image& image, const Rect& area, float k) {
    const Vector2 size = image.sprite.size();
    const bool sized = size.x > 0.0f && size.y > 0.0f && k > 0.0f;
    std::vector<ImagePiece> out;
    // An empty area gives no quads, which also keeps zero sizes out of the divisions below.
    if (area.width <= 0.0f || area.height <= 0.0f) return out;
    auto whole = [&](const Rect& r) { out.push_back({r, {0, 0}, {1, 1}}); };

    if (image.type == ImageType::Sliced && sized) {
        const auto border = image.sprite.border();  // left, bottom, right, top
        float l = border[0] * k, b = border[1] * k, r = border[2] * k, t = border[3] * k;
        if (l + r > area.width) {  // too narrow for both insets: both shrink alike
            // With insets of 30 and 10 in a width of 20, f is 0.5 and they become 15 and 5,
            // leaving no middle column.
            const float f = area.width / (l + r);
            l *= f;
            r *= f;
        }
        // Height is handled apart from width, so a flat but wide area shrinks only its top and
        // bottom insets.
        if (t + b > area.height) {
            const float f = area.height / (t + b);
            t *= f;
            b *= f;
        }
        // Four cut lines on each axis bound the nine cells. The ys run from the top down, so the
        // top inset comes first although the border lists the bottom one earlier.
        const float xs[4] = {area.x, area.x + l, area.x + area.width - r, area.x + area.width};
        const float ys[4] = {area.y, area.y + t, area.y + area.height - b, area.y + area.height};
        // The uv cuts come from the unscaled border, so a shrunken corner still shows its whole
        // part of the picture. A sprite 64 wide with borders of 16 is cut at 0, 0.25, 0.75 and 1.
        const float us[4] = {0.0f, std::min(1.0f, border[0] / size.x),
                             std::max(0.0f, 1.0f - border[2] / size.x), 1.0f};
        const float vs[4] = {0.0f, std::min(1.0f, border[3] / size.y),
                             std::max(0.0f, 1.0f - border[1] / size.y), 1.0f};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
                // Drops cells without extent, such as those of a side with no border or a middle
                // squeezed away.
                if (w <= 0.0f || h <= 0.0f) continue;
                out.push_back({Rect(xs[col], ys[row], w, h), {us[col], vs[row]}, {us[col + 1], vs[row + 1]}});
            }
        return out;
    }

    if (image.type == ImageType::Tiled && sized) {
        const float tw = size.x * k, th = size.y * k;
        // Rounded up, so a partly covered tile counts: a width of 250 with tiles of 100 gives 3
        // columns.
        const float columns = std::ceil(area.width / tw), rows = std::ceil(area.height / th);
        // Compared as floats, before the casts to int, so a huge count cannot overflow. Above the
        // limit the image falls through to one stretched quad.
        if (columns * rows <= static_cast<float>(kMaxTiles)) {
            // From the lower-left corner: whole tiles, the last column and the top row cut short.
            const float bottom = area.y + area.height;
            for (int j = 0; j < static_cast<int>(rows); ++j) {
                const float y1 = bottom - static_cast<float>(j) * th;
                const float h = std::min(th, y1 - area.y);
                const float v0 = 1.0f - h / th;  // a cut tile shows its lower part
                for (int i = 0; i < static_cast<int>(columns); ++i) {
                    const float x0 = area.x + static_cast<float>(i) * tw;
                    const float w = std::min(tw, area.x + area.width - x0);
                    // The last column is cropped by its uv: 50 pixels left for a tile of 100 show
                    // u 0 to 0.5.
                    out.push_back({Rect(x0, y1 - h, w, h), {0.0f, v0}, {w / tw, 1.0f}});
                }
            }
            return out;
        }
    }

    // Only a simple image is fitted here. A filled one comes back at the full area, and
    // Painter::Image fits it before cutting.
    whole(image.preserveAspect && image.type == ImageType::Simple ? FitAspect(area, size) : area);
    return out;
}

// The touch controls: the stick's ring and knob, the round buttons with their icons (lit while held);
// on a desktop the key of each button sits in a tag on its top edge, with a pad the pad's button, on a
// touch screen nothing.
static void DrawControls(ImDrawList& dl, const OnScreenControls& c) {
    const OnScreenControls::Circle j = c.joystick();
    dl.AddCircleFilled({j.centre.x, j.centre.y}, j.radius, IM_COL32(255, 255, 255, 60), 48);
    dl.AddCircle({j.centre.x, j.centre.y}, j.radius, IM_COL32(255, 255, 255, 140), 48, 3.0f);
    const Vector2 k = c.knob();
    dl.AddCircleFilled({k.x, k.y}, j.radius * 0.45f, IM_COL32(255, 255, 255, 170), 32);
    ImFont* font = ImGui::GetFont();
    const TouchControls::Device device = TouchControls::lastDevice();
    const float tagSize = std::max(18.0f, j.radius * 0.17f);  // 18 px at 720 p, never smaller
    for (const OnScreenControls::ButtonSpot& b : c.buttons()) {
        const bool held = c.IsHeld(b.key);
        const ImVec2 centre{b.area.centre.x, b.area.centre.y};
        dl.AddCircleFilled(centre, b.area.radius,
                           held ? IM_COL32(255, 200, 60, 200) : IM_COL32(20, 20, 30, 140), 32);
        dl.AddCircle(centre, b.area.radius, IM_COL32(255, 255, 255, 180), 32, 2.0f);
        DrawActionIcon(dl, b.icon, centre, b.area.radius, IM_COL32(255, 255, 255, 235));
        // On a touch screen the tag is null, and the loop moves on once the circle and icon are
        // drawn.
        const char* tag = device == TouchControls::Device::Keyboard  ? b.keyName
                          : device == TouchControls::Device::Gamepad ? b.padName
                                                                     : nullptr;
        if (!tag) continue;
        const ImVec2 extent = font->CalcTextSizeA(tagSize, FLT_MAX, 0.0f, tag);
        const float padX = tagSize * 0.3f;
        // Half the text height lies above the circle's top edge and half below, so the tag
        // straddles the rim.
        const ImVec2 min{centre.x - extent.x * 0.5f - padX, centre.y - b.area.radius - extent.y * 0.5f};
        const ImVec2 max{centre.x + extent.x * 0.5f + padX, min.y + extent.y};
        dl.AddRectFilled(min, max, IM_COL32(255, 220, 90, 235), tagSize * 0.3f);
        dl.AddText(font, tagSize, {min.x + padX, min.y}, IM_COL32(20, 20, 30, 255), tag);
    }
}

// Runs one whole ImGui frame, from NewFrame to RenderDrawData; everything drawn in between only
// adds to the background list.
void GlUi::Draw(const World& world, int width, int height, GlTextures& textures, const Button* pressed,
                const OnScreenControls* controls) {
    // ImGui works on one global current context, so this object's own must be selected before any
    // other ImGui call.
    ImGui::SetCurrentContext(imgui_.get());
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // ImGui expects a positive time step, and a fixed one satisfies it.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // Fetched after NewFrame, which starts the list afresh for the frame.
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    Painter paint(dl, textures, textLines_);
    // Counts the widgets handed to the Painter, including those it skips as transparent or empty.
    widgets_ = 0;
    if (controls && controls->visible()) DrawControls(dl, *controls);
    // GUI pictures (the minimap) go under the canvases: a panel's backdrop dims them with the game.
    for (const GUIDrawCommand& cmd : GUI::Commands()) paint.Picture(cmd);

    UiWalk::Run(world, [&](GameObject* object, const UiPlacement& placement) {
        RectTransform* rt = object->GetComponent<RectTransform>();
        if (!rt || !rt->isActiveAndEnabled()) return;
        const Quad q = ScreenQuad(*rt, placement);
        // World UI is laid out in metres, so its scale is pixels per metre: at 200, a sprite pixel
        // covers 2 screen pixels.
        const float spriteScale =
            placement.inWorld() ? placement.scale / kSpritePixelsPerMetre : placement.scale;
        const Color tint = StateTint(object, pressed);
        // Every matching component of an object is drawn, in component order and into the same
        // quad, so a Text listed after an Image lies on top of it.
        for (const auto& c : object->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<engine::Image*>(c.get())) {
                paint.Image(*image, q, spriteScale, tint);
                ++widgets_;
            } else if (auto* text = dynamic_cast<engine::Text*>(c.get())) {
                paint.Text(*text, q, placement.scale, placement.inWorld(), tint);
                ++widgets_;
            } else if (auto* slider = dynamic_cast<Slider*>(c.get())) {
                if (slider->fillRect || slider->handleRect) continue;  // its own images show it
                const bool vertical = slider->direction == SliderDirection::BottomToTop ||
                                      slider->direction == SliderDirection::TopToBottom;
                const bool reversed = slider->direction == SliderDirection::RightToLeft ||
                                      slider->direction == SliderDirection::TopToBottom;
                paint.Track(q, 0.0f, slider->normalizedValue(), vertical, reversed, tint);
                ++widgets_;
            } else if (auto* bar = dynamic_cast<Scrollbar*>(c.get())) {
                if (bar->handleRect) continue;
                const bool vertical = bar->direction == SliderDirection::BottomToTop ||
                                      bar->direction == SliderDirection::TopToBottom;
                const bool reversed = bar->direction == SliderDirection::RightToLeft ||
                                      bar->direction == SliderDirection::TopToBottom;
                const float size = std::clamp(bar->GetSize(), 0.0f, 1.0f);
                // The handle travels only over the space it leaves free. With size 0.25, value 0.5
                // covers 0.375 to 0.625, and value 1 ends exactly at the end of the track.
                const float from = bar->GetValue() * (1.0f - size);
                paint.Track(q, from, from + size, vertical, reversed, tint);
                ++widgets_;
            }
        }
    });

    // Comes after the walk, when each label drawn this frame has asked for its lines and no
    // reference returned by Lines is still in use.
    textLines_.Sweep();
    // Closes the frame; GetDrawData is valid only after this call.
    ImGui::Render();
    glViewport(0, 0, width, height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::gl
