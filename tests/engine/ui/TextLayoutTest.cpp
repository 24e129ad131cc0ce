// Line breaking of labels, measured in a fixed-width font of 10 px a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextLayout.h"

namespace {

float TenEach(std::string_view s) {
    return 10.0f * static_cast<float>(s.size());
}

TEST(TextLayoutTest, BreaksWordsWithoutLeadingBlanks) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        float width;
        Lines lines;
    } cases[] = {
        {"", 100, {""}},
        {"SAVE THE VICTIMS", 200, {"SAVE THE VICTIMS"}},
        // The break at a blank eats it: the second line starts with its word.
        {"SAVE THE VICTIMS", 80, {"SAVE THE", "VICTIMS"}},
        {"SAVE   THE", 50, {"SAVE", "THE"}},
        // A line exactly full, then the next word.
        {"ABCD EFGH", 40, {"ABCD", "EFGH"}},
        // Trailing blanks never make a line of their own.
        {"GO   ", 40, {"GO"}},
        // A word wider than the line is cut between characters.
        {"ABCDEFGHIJ KL", 40, {"ABCD", "EFGH", "IJ", "KL"}},
        // A width under one character still moves on, a character a line.
        {"AB", 1, {"A", "B"}},
        // Hard breaks always start a line; an empty paragraph is an empty line.
        {"ONE\n\nTWO THREE", 60, {"ONE", "", "TWO", "THREE"}},
        // A multi-byte character is never split.
        {"\xC3\xA9\xC3\xA9", 25, {"\xC3\xA9", "\xC3\xA9"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::TextLayout::Wrap(c.text, c.width, TenEach), c.lines) << '"' << c.text << "\" in " << c.width;
}

}  // namespace
