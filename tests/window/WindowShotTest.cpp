// The pictures the window scenarios wrote (tests/scenarios/window_*.scn, run by CTest under xvfb-run
// into $HEROCITY_SHOT_DIR/<scenario>/), read back: drawn at all, and the fixture scene's parts in the
// colours its data gives them, where its layout puts them.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ShotPicture.h"

namespace {

namespace fs = std::filesystem;

using Picture = ShotPicture;

fs::path Shot(const std::string& scenario, const std::string& file) {
    return ShotPath(scenario, file);
}

Picture Load(const fs::path& file) {
    return LoadShot(file);
}

// A drawn frame is not one flat colour: several colours, none covering more than `flatShare` of it.
void ExpectDrawn(const Picture& p, const char* what, double flatShare = 0.9) {
    ASSERT_EQ(p.width, 1280) << what;
    ASSERT_EQ(p.height, 720) << what;
    std::map<std::array<int, 3>, int> counts;
    for (int y = 0; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4) ++counts[p.At(x, y)];
    int most = 0, total = 0;
    for (const auto& [colour, n] : counts) {
        most = std::max(most, n);
        total += n;
    }
    EXPECT_GT(counts.size(), 20u) << what << ": hardly any colours";
    EXPECT_LT(most, static_cast<int>(total * flatShare))
        << what << ": one colour covers nearly all the frame";
}

TEST(WindowShotTest, TheFixtureSceneIsDrawnWhereItsDataPutsIt) {
    const Picture p = Load(Shot("panel", "panel.png"));
    ASSERT_FALSE(p.rgba.empty());
    ExpectDrawn(p, "panel.png");
    using Check = std::function<bool(std::array<int, 3>)>;
    auto near = [](int r, int g, int b) {
        return Check([=](std::array<int, 3> c) {
            return std::abs(c[0] - r) <= 3 && std::abs(c[1] - g) <= 3 && std::abs(c[2] - b) <= 3;
        });
    };
    auto mostly = [](int channel) {
        return Check([=](std::array<int, 3> c) {
            for (int k = 0; k < 3; ++k)
                if (k != channel && c[static_cast<std::size_t>(k)] * 2 > c[static_cast<std::size_t>(channel)])
                    return false;
            return c[static_cast<std::size_t>(channel)] > 100;
        });
    };
    struct Case {
        const char* what;
        int x, y;
        Check check;
    };
    const Case cases[] = {
        {"the panel down the left edge (0.9, 0.2, 0.6)", 100, 400, near(230, 51, 153)},
        {"the panel's bottom-left corner", 2, 717, near(230, 51, 153)},
        {"the sky: the camera's background colour", 640, 60, near(51, 102, 204)},
        {"the sky just right of the panel", 205, 100, near(51, 102, 204)},
        {"the filled half of the bar (yellow)", 975, 40, near(255, 255, 0)},
        {"the empty half of the bar shows the sky", 1200, 40, near(51, 102, 204)},
        {"the box in front of the camera, lit red", 640, 420, mostly(0)},
        {"the ground plane, green", 400, 650, mostly(1)},
        {"the middle of the looping sparks' white puff", 885, 175,
         Check([](std::array<int, 3> c) { return c[0] > 235 && c[1] > 235 && c[2] > 235; })},
        {"the sky above the puff", 885, 110, near(51, 102, 204)},
    };
    for (const Case& c : cases) {
        const auto colour = c.check(p.At(c.x, c.y));
        EXPECT_TRUE(colour) << c.what << " at (" << c.x << ", " << c.y << "): got " << p.At(c.x, c.y)[0]
                            << ", " << p.At(c.x, c.y)[1] << ", " << p.At(c.x, c.y)[2];
    }
    // The locked button is drawn faded: its white shows the ground through it.
    const auto locked = p.At(1160, 660);
    EXPECT_LT(locked[0], 230) << "the locked button is faded";
    EXPECT_GT(locked[0], 60) << "the locked button is drawn";
}

// The minimap camera draws into its render texture (orange background, the green ground in the middle
// of its view); the minimap's OnGUI shows that texture at 3%, 5% of the screen, 18% x 28% of it
// (38..269, 36..238 at 1280x720), corners rounded.
TEST(WindowShotTest, ARenderTextureShowsWhereOnGuiDrawsIt) {
    const Picture p = Load(Shot("panel", "minimap.png"));
    ASSERT_FALSE(p.rgba.empty());
    auto isOrange = [](std::array<int, 3> c) { return c[0] > 240 && c[1] > 110 && c[1] < 145 && c[2] < 10; };
    auto isDark = [](std::array<int, 3> c) { return c[0] < 40 && c[1] < 40 && c[2] < 40; };
    auto isGreen = [](std::array<int, 3> c) { return c[1] > 100 && c[0] * 2 < c[1] && c[2] * 2 < c[1]; };
    EXPECT_TRUE(isOrange(p.At(50, 50))) << "the texture's background near its corner";
    EXPECT_TRUE(isGreen(p.At(153, 137))) << "the ground under the minimap camera";
    EXPECT_TRUE(isDark(p.At(39, 37))) << "the rounded corner is cut away";
    EXPECT_TRUE(isDark(p.At(300, 137))) << "right of the minimap";
    EXPECT_TRUE(isDark(p.At(153, 260))) << "below the minimap";
}

TEST(WindowShotTest, TheMenuIsDrawn) {
    const Picture p = Load(Shot("menu", "menu.png"));
    ASSERT_FALSE(p.rgba.empty());
    ExpectDrawn(p, "menu.png");
}

TEST(WindowShotTest, TheRescueMissionIsDrawn) {
    const Picture p = Load(Shot("rescue", "rescue.png"));
    ASSERT_FALSE(p.rgba.empty());
    ExpectDrawn(p, "rescue.png", 0.98);
    // The touch controls over the city: the FLY button's dark disc (below its letters) against the pale
    // sidewalk left of it, and the stick's pale ring against the road just below it.
    const auto besideFly = p.At(1000, 462);
    const auto fly = p.At(1150, 462);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_LT(fly[k] + 8, besideFly[k]) << "the fly button is drawn";
    const auto belowStick = p.At(170, 700);
    const auto ring = p.At(170, 650);  // just inside the stick's rim
    for (std::size_t k = 0; k < 3; ++k) EXPECT_GT(ring[k], belowStick[k] + 20) << "the stick is drawn";
}

// The objective marker over the 3D view: its opaque yellow pin (the hint tags' yellow is see-through
// and bluer, the key tags paler), ringed in dark, with the distance's dark box under it; the minimap,
// where the map pin has the same yellow, is left out.
TEST(WindowShotTest, TheObjectiveMarkerIsOnScreen) {
    const Picture p = Load(Shot("objective", "objective.png"));
    ASSERT_FALSE(p.rgba.empty());
    ExpectDrawn(p, "objective.png", 0.98);
    int count = 0;
    long sumX = 0, sumY = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (x < 300 && y < 260) continue;  // the minimap
            const auto c = p.At(x, y);
            if (std::abs(c[0] - 255) <= 6 && std::abs(c[1] - 217) <= 8 && c[2] <= 34) {
                ++count;
                sumX += x;
                sumY += y;
            }
        }
    ASSERT_GT(count, 400) << "the pin's yellow, 26 pixels square";
    ASSERT_LT(count, 1000) << "one pin, nothing else of its colour";
    const int cx = static_cast<int>(sumX / count), cy = static_cast<int>(sumY / count);
    const auto rim = p.At(cx + 16, cy), box = p.At(cx, cy + 44);
    EXPECT_LT(rim[0] + rim[1] + rim[2], 150) << "the dark rim at " << cx + 16 << ", " << cy;
    EXPECT_LT(box[0] + box[1] + box[2], 200) << "the distance's box under the pin";
}

bool Near(std::array<int, 3> c, int r, int g, int b, int within) {
    return std::abs(c[0] - r) <= within && std::abs(c[1] - g) <= within && std::abs(c[2] - b) <= within;
}

std::string Describe(std::array<int, 3> c) {
    return std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]);
}

// The showroom on the first hero: its stat bars at the left, PLAY under the middle, and the hero's
// figure drawn between them (many pixels unlike the backdrop around it).
TEST(WindowShotTest, TheShowroomShowsTheHeroBetweenItsBars) {
    const Picture p = Load(Shot("showroom", "showroom.png"));
    ASSERT_FALSE(p.rgba.empty());
    ExpectDrawn(p, "showroom.png", 0.95);
    const auto speed = p.At(200, 240);  // the filled part of the SPEED bar (0.95, 0.75, 0.2)
    EXPECT_TRUE(Near(speed, 242, 191, 51, 12)) << "speed bar: " << Describe(speed);
    const auto play = p.At(530, 575);  // PLAY (0.9, 0.55, 0.1), off its label
    EXPECT_TRUE(Near(play, 230, 140, 26, 12)) << "PLAY: " << Describe(play);
    const auto backdrop = p.At(900, 200);
    int figure = 0, total = 0;
    for (int y = 290; y < 450; y += 2)
        for (int x = 610; x < 670; x += 2) {
            const auto c = p.At(x, y);
            ++total;
            if (std::abs(c[0] - backdrop[0]) + std::abs(c[1] - backdrop[1]) + std::abs(c[2] - backdrop[2]) >
                60)
                ++figure;
        }
    EXPECT_GT(figure * 4, total) << "the hero's figure in the middle: " << figure << " of " << total;
    int beside = 0;
    for (int y = 290; y < 450; y += 2) {
        const auto c = p.At(950, y);  // right of the ">" arrow
        if (std::abs(c[0] - backdrop[0]) + std::abs(c[1] - backdrop[1]) + std::abs(c[2] - backdrop[2]) > 60)
            ++beside;
    }
    EXPECT_EQ(beside, 0) << "nothing drawn beside the figure";
}

// Level 3 won: the video network's skippable video first covers everything (no close button in its first
// 5 s), then the success panel with its three buttons over the darkened street.
TEST(WindowShotTest, TheWonMissionShowsItsVideoThenTheSuccessPanel) {
    const Picture ad = Load(Shot("success", "success_ad.png"));
    ASSERT_FALSE(ad.rgba.empty());
    for (auto [x, y] : {std::pair{5, 5}, {640, 150}, {340, 520}, {1275, 715}, {1220, 60}})
        EXPECT_TRUE(Near(ad.At(x, y), 24, 24, 28, 3))
            << "the video's backdrop at " << x << ", " << y << ": " << Describe(ad.At(x, y));

    const Picture p = Load(Shot("success", "success.png"));
    ASSERT_FALSE(p.rgba.empty());
    ExpectDrawn(p, "success.png", 0.95);
    for (auto [x, y] : {std::pair{230, 500}, {830, 500}}) {  // MENU, CHANGE HERO
        const auto c = p.At(x, y);
        EXPECT_TRUE(Near(c, 51, 115, 217, 12))
            << "a panel button at " << x << ", " << y << ": " << Describe(c);
    }
    // PLAY AGAIN, the panel's main action, in the accent (0.9, 0.55, 0.1).
    EXPECT_TRUE(Near(p.At(530, 500), 230, 140, 26, 12)) << "PLAY AGAIN: " << Describe(p.At(530, 500));
    const auto between = p.At(490, 520);
    EXPECT_FALSE(Near(between, 51, 115, 217, 40)) << "between the buttons: " << Describe(between);
}

// The menu's interstitial: its colour over the whole screen (the menu hidden under it), the white close
// button at the top right with its dark cross.
TEST(WindowShotTest, TheInterstitialCoversTheMenuWithItsCloseButton) {
    const Picture p = Load(Shot("ads", "ads.png"));
    ASSERT_FALSE(p.rgba.empty());
    ASSERT_EQ(p.width, 1280);
    int off = 0, total = 0;
    for (int y = 8; y < 720; y += 16)
        for (int x = 8; x < 1280; x += 16) {
            const bool text = y > 290 && y < 420 && x > 380 && x < 900;
            const bool button = x > 1170 && y < 110;
            if (text || button) continue;
            ++total;
            if (!Near(p.At(x, y), 36, 112, 214, 3)) ++off;
        }
    EXPECT_EQ(off, 0) << off << " of " << total << " points are not the interstitial's colour";
    const auto disc = p.At(1220, 32), cross = p.At(1220, 60), outside = p.At(1220, 110);
    EXPECT_GT(disc[0], 230) << "the close button: " << Describe(disc);
    EXPECT_GT(disc[2], 230) << "the close button: " << Describe(disc);
    EXPECT_LT(cross[0], 60) << "its cross: " << Describe(cross);
    EXPECT_TRUE(Near(outside, 36, 112, 214, 3)) << "below the button: " << Describe(outside);
}

}  // namespace
