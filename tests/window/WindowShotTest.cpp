// The pictures the window scenarios wrote (tests/scenarios/window_*.scn, run by CTest under xvfb-run
// into $HEROCITY_SHOT_DIR/<scenario>/), read back: drawn at all, and the fixture scene's parts in the
// colours its data gives them, where its layout puts them.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::array<int, 3> At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

fs::path Shot(const std::string& scenario, const std::string& file) {
    const char* dir = std::getenv("HEROCITY_SHOT_DIR");
    return fs::path(dir ? dir : "shots") / scenario / file;
}

Picture Load(const fs::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
    if (!data) {
        ADD_FAILURE() << "cannot read " << file << ": " << stbi_failure_reason();
        return p;
    }
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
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
    // The touch controls over the city: the FLY button's dark disc (below its letters) against the grass
    // beside it, and the stick's pale ring against the road just below it.
    const auto besideFly = p.At(1235, 462);
    const auto fly = p.At(1150, 462);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_LT(fly[k] + 8, besideFly[k]) << "the fly button is drawn";
    const auto belowStick = p.At(170, 700);
    const auto ring = p.At(170, 650);  // just inside the stick's rim
    for (std::size_t k = 0; k < 3; ++k) EXPECT_GT(ring[k], belowStick[k] + 20) << "the stick is drawn";
}

}  // namespace
