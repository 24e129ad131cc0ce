// Screens read back from the window scenarios' pictures (tests/scenarios/window_front_screens.scn,
// window_mission_screens.scn, window_showroom.scn), at 1280x720 where one canvas unit is one pixel:
// every level tile with its number in the middle and a padlock badge only on a locked one, the showroom's
// padlock on a locked hero only, the briefing clear of the minimap, the continue countdown on one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ShotPicture.h"

namespace {

namespace fs = std::filesystem;

using Colour = std::array<int, 3>;

using Picture = ShotPicture;

Picture Load(const std::string& scenario, const std::string& file) {
    const fs::path path = ShotPath(scenario, file);
    Picture p = LoadShot(path);
    if (p.rgba.empty()) return p;
    if (p.width != 1280 || p.height != 720) {
        ADD_FAILURE() << path << " is " << p.width << "x" << p.height << ", not 1280x720";
        p.rgba.clear();
    }
    return p;
}

// Text is drawn in plain white; nothing else on these screens is that bright (the padlock's shackle is a
// grey under 225, the dimmed game under a panel far darker).
bool TextWhite(Colour c) {
    return c[0] > 235 && c[1] > 235 && c[2] > 235;
}
// The padlock's body (0.95, 0.72, 0.15), told from the tiles' and buttons' orange (0.9, 0.55, 0.1) and
// from the blend of that orange with the white of a number's edge.
bool PadlockGold(Colour c) {
    return std::abs(c[0] - 242) <= 10 && std::abs(c[1] - 184) <= 10 && std::abs(c[2] - 38) <= 10;
}

// A box of screen pixels, x0..x1 and y0..y1 inclusive, y down.
struct Box {
    int x0, y0, x1, y1;
};

// Where the pixels of one kind lie in a box: how many, their bounds and their centre.
struct Found {
    int count = 0;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    double cx = 0, cy = 0;
};

Found Find(const Picture& p, const Box& b, const std::function<bool(Colour)>& kind) {
    Found f;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            if (!kind(p.At(x, y))) continue;
            ++f.count;
            f.left = std::min(f.left, x);
            f.right = std::max(f.right, x);
            f.top = std::min(f.top, y);
            f.bottom = std::max(f.bottom, y);
            f.cx += x;
            f.cy += y;
        }
    if (f.count > 0) {
        f.cx /= f.count;
        f.cy /= f.count;
    }
    return f;
}

// The level list scrolled to its start: the view's five tiles of 110x120, 125 apart, the first centred
// at (390, 330). Level 1 is always open, level 2 was opened by saved progress (its padlock hidden at
// run time), 3 and 4 are locked. Each must read the same way: the number in the middle of the tile; the
// padlock only as a badge in the upper-right corner, above the number, on a locked tile.
TEST(WindowScreenTest, EveryLevelTileShowsItsNumberInTheMiddleAndOnlyLockedOnesABadge) {
    const Picture p = Load("front_screens", "levels.png");
    ASSERT_FALSE(p.rgba.empty());
    struct Tile {
        int level;
        bool locked;
    } tiles[] = {{1, false}, {2, false}, {3, true}, {4, true}};
    for (const Tile& t : tiles) {
        const int cx = 390 + 125 * (t.level - 1), cy = 330;
        const Box tile{cx - 55, cy - 60, cx + 54, cy + 59};
        const Found number = Find(p, tile, TextWhite);
        ASSERT_GT(number.count, 30) << "level " << t.level << ": no number drawn";
        EXPECT_NEAR(number.cx, cx, 6) << "level " << t.level << ": number off the tile's middle";
        EXPECT_NEAR(number.cy, cy, 6) << "level " << t.level << ": number off the tile's middle";
        const Found badge = Find(p, tile, PadlockGold);
        if (!t.locked) {
            EXPECT_EQ(badge.count, 0) << "level " << t.level << " is open but shows a padlock";
            continue;
        }
        EXPECT_GT(badge.count, 150) << "level " << t.level << ": no padlock";
        if (badge.count == 0) continue;
        EXPECT_GT(badge.left, cx + 15) << "level " << t.level << ": the padlock reaches the number's column";
        EXPECT_LT(badge.bottom, number.top) << "level " << t.level << ": the padlock comes down to the number";
        EXPECT_LT(badge.top, cy - 35) << "level " << t.level << ": the padlock is not in the upper corner";
    }
}

// The showroom's padlock beside the price: drawn on a locked hero (the BUY screen), not on an owned one
// (the PLAY screen). Its body is 48x36 at (476..524, 504..540).
TEST(WindowScreenTest, TheShowroomShowsAPadlockOnALockedHeroOnly) {
    struct Case {
        const char* scenario;
        const char* file;
        bool locked;
    } cases[] = {
        {"front_screens", "locked_hero.png", true},
        {"showroom", "showroom.png", false},
    };
    for (const Case& c : cases) {
        const Picture p = Load(c.scenario, c.file);
        if (p.rgba.empty()) continue;
        const Found gold = Find(p, Box{470, 470, 530, 545}, PadlockGold);
        if (c.locked)
            EXPECT_GT(gold.count, 800) << c.file << ": the locked hero's padlock";
        else
            EXPECT_EQ(gold.count, 0) << c.file << ": a padlock on an owned hero";
    }
}

// The briefing typed out: none of its text where the minimap sits (38..269, 36..238 at 1280x720), and
// its lines begin at the panel's left column (x 190) right under the minimap.
TEST(WindowScreenTest, TheBriefingIsClearOfTheMinimap) {
    const Picture p = Load("mission_screens", "briefing.png");
    ASSERT_FALSE(p.rgba.empty());
    const Found underMap = Find(p, Box{38, 36, 269, 238}, TextWhite);
    EXPECT_EQ(underMap.count, 0) << "text under the minimap, its top at y " << underMap.top;
    const Found start = Find(p, Box{185, 239, 269, 330}, TextWhite);
    EXPECT_GT(start.count, 20) << "the objective's first words under the minimap";
}

// The continue offer: the countdown on one line of its card (between the title and WATCH VIDEO), wide
// as "00 : 05" and no taller than one line of its 72 px.
TEST(WindowScreenTest, TheContinueCountdownStaysOnOneLine) {
    const Picture p = Load("mission_screens", "continue.png");
    ASSERT_FALSE(p.rgba.empty());
    const Found digits = Find(p, Box{330, 250, 950, 440}, TextWhite);
    ASSERT_GT(digits.count, 100) << "no countdown drawn";
    EXPECT_LE(digits.bottom - digits.top, 80) << "the countdown spans " << digits.top << ".." << digits.bottom;
    EXPECT_GE(digits.right - digits.left, 150) << "the countdown spans " << digits.left << ".." << digits.right;
    EXPECT_NEAR((digits.top + digits.bottom) / 2.0, 330, 20) << "the countdown off its place in the card";
}

}  // namespace
