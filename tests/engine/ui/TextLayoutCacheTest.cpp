// The labels' line cache: the same lines and widths as laying out afresh, measured once while a label
// stays the same, laid out anew when its text, size or width changes, and forgotten once not drawn.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextLayoutCache.h"

namespace {

using engine::TextLayoutCache;

// A fixed-width font of 10 px a character at size 20 (scaling with the size), counting its calls.
struct CountingFont {
    int calls = 0;
    engine::TextLayout::Measure At(float size) {
        return [this, size](std::string_view s) {
            ++calls;
            return size / 2.0f * static_cast<float>(s.size());
        };
    }
};

std::vector<std::string> Texts(const std::vector<TextLayoutCache::Line>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.text);
    return out;
}

TEST(TextLayoutCacheTest, GivesTheLinesAndWidthsOfAFreshLayout) {
    CountingFont font;
    TextLayoutCache cache;
    const auto& lines = cache.Lines("SAVE THE VICTIMS", 20, 80, font.At(20));
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"SAVE THE", "VICTIMS"}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].width, 80.0f);
    EXPECT_FLOAT_EQ(lines[1].width, 70.0f);
}

TEST(TextLayoutCacheTest, MeasuresALabelOnceWhileItStaysTheSame) {
    CountingFont font;
    TextLayoutCache cache;
    cache.Lines("SAVE THE VICTIMS", 20, 80, font.At(20));
    const int first = font.calls;
    ASSERT_GT(first, 0);
    for (int frame = 0; frame < 5; ++frame) {
        cache.Sweep();
        EXPECT_EQ(Texts(cache.Lines("SAVE THE VICTIMS", 20, 80, font.At(20))),
                  (std::vector<std::string>{"SAVE THE", "VICTIMS"}));
    }
    EXPECT_EQ(font.calls, first) << "a label that did not change was measured again";
    EXPECT_EQ(cache.entries(), 1u);
}

// What a second ask changes, and the lines it must then give (a stale layout would give the first ones).
TEST(TextLayoutCacheTest, LaysOutAnewWhenTextSizeOrWidthChange) {
    struct Case {
        const char* what;
        const char* text;
        float size, width;
        std::vector<std::string> lines;
    } cases[] = {
        {"the same", "SAVE THE VICTIMS", 20, 80, {"SAVE THE", "VICTIMS"}},
        {"a letter more", "SAVE THE VICTIMS!", 20, 80, {"SAVE THE", "VICTIMS!"}},
        {"a wider window", "SAVE THE VICTIMS", 20, 200, {"SAVE THE VICTIMS"}},
        {"a larger font", "SAVE THE VICTIMS", 40, 80, {"SAVE", "THE", "VICT", "IMS"}},
        {"an empty text", "", 20, 80, {""}},
    };
    for (const Case& c : cases) {
        CountingFont font;
        TextLayoutCache cache;
        cache.Lines("SAVE THE VICTIMS", 20, 80, font.At(20));
        EXPECT_EQ(Texts(cache.Lines(c.text, c.size, c.width, font.At(c.size))), c.lines) << c.what;
    }
}

TEST(TextLayoutCacheTest, ForgetsWhatAFrameDidNotDraw) {
    CountingFont font;
    TextLayoutCache cache;
    // A text typed a letter a frame, beside a label that stays: only this frame's two are kept.
    const std::string typed = "HELLO HERO";
    for (std::size_t n = 1; n <= typed.size(); ++n) {
        cache.Lines("00:54", 36, 200, font.At(36));
        cache.Lines(typed.substr(0, n), 30, 900, font.At(30));
        cache.Sweep();
        EXPECT_EQ(cache.entries(), 2u) << "after " << n << " letters";
    }
    cache.Sweep();  // a frame that drew nothing
    EXPECT_EQ(cache.entries(), 0u);
    const int before = font.calls;
    cache.Lines("00:54", 36, 200, font.At(36));
    EXPECT_GT(font.calls, before) << "a forgotten label is laid out again";
}

}  // namespace
