/*
 * Paints the current ad state as flat shapes and text through a private ImGui context. Draw reads
 * the AdOverlay without changing it: banners go first, then a full-screen ad, then its button, and
 * this order decides what covers what. Positions are framebuffer pixels with y down, as the ImGui
 * display size equals the framebuffer's. The caller's ImGui context is put back at the end, so
 * other ImGui passes are not disturbed.
 */
#include "engine/render/gl/GlAdOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/AdOverlay.h"

#include <backends/imgui_impl_opengl3.h>

namespace engine::gl {

namespace {


ImU32 Rgb(const unsigned char (&c)[3], int alpha = 255) {
    return IM_COL32(c[0], c[1], c[2], alpha);
}

const char* NetworkLabel(AdNetwork n) {
    switch (n) {
        case AdNetwork::Search:
            return "search network";
        case AdNetwork::Social:
            return "social network";
        case AdNetwork::Video:
            return "video network";
    }
    // Reached only by a value outside the three enumerators; the text around the label then still
    // prints.
    return "";
}

// Measures the text at the given size without wrapping, then moves its top-left corner back by
// half the extent, so `centre` is the middle in both directions.
void Centred(ImDrawList& dl, float size, ImVec2 centre, ImU32 col, const std::string& text) {
    ImFont* font = ImGui::GetFont();
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
    dl.AddText(font, size, {centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f}, col, text.c_str());
}

// Whole seconds left, rounded up, as a countdown shows them.
std::string Seconds(double s) {
    // The small subtraction stops rounding noise from adding a second: 5.0000001 shows 5, while
    // 4.2 shows 5 as well. Negative times are clamped and show 0.
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0, s) - 1e-6)));
}

}  // namespace

GlAdOverlay::GlAdOverlay() = default;

// Destroying imgui_ shuts down its OpenGL backend, so the GL context must still be current here.
GlAdOverlay::~GlAdOverlay() = default;

void GlAdOverlay::Draw(const AdOverlay& overlay, int width, int height) {
    // Leaves before touching ImGui or GL, so a frame without ads costs next to nothing.
    if (!overlay.covering() && overlay.banners().empty()) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(imgui_.get());
    ImGuiIO& io = ImGui::GetIO();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    io.DisplaySize = ImVec2(w, h);
    // ImGui wants a positive time step; a fixed one will do, because nothing drawn here is
    // animated by ImGui.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // The foreground list can be drawn into without opening an ImGui window, and takes coordinates
    // relative to the whole display.
    ImDrawList& dl = *ImGui::GetForegroundDrawList();
    // Full-screen sizes are given for a 720-pixel-high picture: at a height of 1080, s is 1.5 and
    // the 56-pixel heading becomes 84.
    const float s = h / 720.0f;
    const ImU32 white = IM_COL32(255, 255, 255, 255);

    for (const AdOverlay::Banner& b : overlay.banners()) {
        const ImVec2 a{b.strip.x, b.strip.y}, z{b.strip.x + b.strip.width, b.strip.y + b.strip.height};
        dl.AddRectFilled(a, z, Rgb(GlAdOverlay::kBanner));
        dl.AddRect(a, z, IM_COL32(120, 90, 10, 255), 0.0f, 0, 2.0f);
        // Banner text follows the strip's own height rather than `s`: a 50-pixel strip gets
        // 20-pixel text.
        Centred(dl, b.strip.height * 0.4f, {(a.x + z.x) * 0.5f, (a.y + z.y) * 0.5f}, IM_COL32(40, 30, 0, 255),
                std::string("Ad - ") + NetworkLabel(b.network) + " banner");
    }

    const AdOverlay::FullScreen& f = overlay.fullScreen();
    if (f.kind != AdOverlay::Kind::None) {
        const ImVec2 mid{w * 0.5f, h * 0.5f};
        const std::string from = NetworkLabel(f.network);
        switch (f.kind) {
            case AdOverlay::Kind::Interstitial:
                dl.AddRectFilled({0, 0}, {w, h}, Rgb(kInterstitial));
                Centred(dl, 56 * s, {mid.x, mid.y - 30 * s}, white, "Advertisement");
                Centred(dl, 28 * s, {mid.x, mid.y + 30 * s}, white, "an interstitial from the " + from);
                break;
            case AdOverlay::Kind::SkippableVideo:
            case AdOverlay::Kind::RewardedVideo: {
                const bool rewarded = f.kind == AdOverlay::Kind::RewardedVideo;
                dl.AddRectFilled({0, 0}, {w, h}, rewarded ? Rgb(kRewardedVideo) : Rgb(kSkippableVideo));
                // A play mark in the middle, and the countdown under it.
                const float r = 70 * s;
                dl.AddCircle(mid, r, IM_COL32(255, 255, 255, 200), 48, 4 * s);
                // The triangle reaches 0.35 r left of the centre and 0.55 r right of it, which
                // balances its heavier left side by eye within the ring.
                dl.AddTriangleFilled({mid.x - r * 0.35f, mid.y - r * 0.5f},
                                     {mid.x - r * 0.35f, mid.y + r * 0.5f}, {mid.x + r * 0.55f, mid.y},
                                     IM_COL32(255, 255, 255, 220));
                // A rewarded video keeps its countdown even when its button is showing; the
                // skippable one swaps the countdown for a message once the button appears.
                const std::string line = rewarded        ? "Reward in " + Seconds(f.secondsLeft) + " s"
                                         : f.buttonShown ? "You can close this video"
                                                         : "Close in " + Seconds(f.secondsLeft) + " s";
                Centred(dl, 36 * s, {mid.x, mid.y + r + 50 * s}, white, line);
                Centred(dl, 24 * s, {mid.x, mid.y + r + 100 * s}, IM_COL32(255, 255, 255, 180),
                        std::string(rewarded ? "a rewarded video" : "a video") + " from the " + from);
                break;
            }
            case AdOverlay::Kind::None:
                break;
        }
        if (f.buttonShown) {
            // The rectangle comes from the overlay in pixels and is drawn unscaled; only corner
            // rounding, text and stroke widths use `s`.
            const Rect& b = f.button;
            const ImVec2 a{b.x, b.y}, z{b.x + b.width, b.y + b.height};
            if (f.kind == AdOverlay::Kind::RewardedVideo) {
                dl.AddRectFilled(a, z, IM_COL32(255, 255, 255, 235), 10 * s);
                Centred(dl, 34 * s, {(a.x + z.x) * 0.5f, (a.y + z.y) * 0.5f}, IM_COL32(30, 20, 50, 255),
                        "Skip");
            } else {
                const ImVec2 c{(a.x + z.x) * 0.5f, (a.y + z.y) * 0.5f};
                // The disc's radius comes from the width alone, so it fills the rectangle only
                // when that is square. The cross reaches 0.42 of the radius each way: a 60-pixel
                // button gives r = 30 and arms of 12.6.
                const float r = b.width * 0.5f;
                dl.AddCircleFilled(c, r, IM_COL32(255, 255, 255, 240), 40);
                const float k = r * 0.42f;
                const ImU32 mark = IM_COL32(20, 20, 24, 255);
                dl.AddLine({c.x - k, c.y - k}, {c.x + k, c.y + k}, mark, 6 * s);
                dl.AddLine({c.x - k, c.y + k}, {c.x + k, c.y - k}, mark, 6 * s);
            }
        }
    }

    // Render closes the frame begun by NewFrame and builds the draw data, so it must come before
    // GetDrawData.
    ImGui::Render();
    glViewport(0, 0, width, height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // `previous` may be null, which leaves no context current, just as it was on entry.
    ImGui::SetCurrentContext(previous);
}

}  // namespace engine::gl
