// The quads a sliced, tiled or aspect-kept image is drawn as (sprites of tests/fixtures/ui/sprites.json:
// ButtonFrame 256x96 with 24-pixel borders, HealthBar 512x32, Dot with no size). Pure geometry, no GL.
#include <gtest/gtest.h>

#include "engine/render/gl/GlUi.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::ImageType;
using engine::Rect;
using engine::gl::GlUi;
using engine::gl::ImagePiece;

class ImageSliceTest : public uitest::UiFixture {
  protected:
    // Sets up the shared image member and returns a reference to it, so a test can go on using
    // image directly afterwards. Only sprite and type are changed; other settings, such as
    // preserveAspect, carry over.
    engine::Image& Make(const std::string& sprite, ImageType type) {
        std::string error;
        image.sprite = engine::Sprite::Load(sprite, error);
        EXPECT_TRUE(image.sprite) << error;
        image.type = type;
        return image;
    }
    engine::Image image;
};

void ExpectPiece(const ImagePiece& p, Rect screen, engine::Vector2 uvMin, engine::Vector2 uvMax,
                 const char* what) {
    // Screen positions are in pixels and may differ by a thousandth; texture coordinates run from
    // 0 to 1 and need the finer tolerance.
    EXPECT_NEAR(p.screen.x, screen.x, 1e-3f) << what;
    EXPECT_NEAR(p.screen.y, screen.y, 1e-3f) << what;
    EXPECT_NEAR(p.screen.width, screen.width, 1e-3f) << what;
    EXPECT_NEAR(p.screen.height, screen.height, 1e-3f) << what;
    EXPECT_NEAR(p.uvMin.x, uvMin.x, 1e-5f) << what;
    EXPECT_NEAR(p.uvMin.y, uvMin.y, 1e-5f) << what;
    EXPECT_NEAR(p.uvMax.x, uvMax.x, 1e-5f) << what;
    EXPECT_NEAR(p.uvMax.y, uvMax.y, 1e-5f) << what;
}

// The nine pieces come row by row from the top left, so index 4 is the middle. With 24-pixel
// borders the middle is 400 - 48 = 352 wide and 200 - 48 = 152 high. In the texture the borders
// take 24 / 256 across and 24 / 96 down.
TEST_F(ImageSliceTest, ASlicedImageKeepsItsBordersAtTheirSizeAndStretchesTheMiddle) {
    const auto pieces = GlUi::Pieces(Make("ButtonFrame", ImageType::Sliced), Rect(100, 100, 400, 200), 1.0f);
    ASSERT_EQ(pieces.size(), 9u);
    const float u = 24.0f / 256.0f, v = 24.0f / 96.0f;
    ExpectPiece(pieces[0], Rect(100, 100, 24, 24), {0, 0}, {u, v}, "top-left corner");
    ExpectPiece(pieces[1], Rect(124, 100, 352, 24), {u, 0}, {1 - u, v}, "top edge");
    ExpectPiece(pieces[4], Rect(124, 124, 352, 152), {u, v}, {1 - u, 1 - v}, "middle");
    ExpectPiece(pieces[8], Rect(476, 276, 24, 24), {1 - u, 1 - v}, {1, 1}, "bottom-right corner");
    // Scaled with the canvas: a half-size screen halves the borders.
    const auto half = GlUi::Pieces(image, Rect(0, 0, 200, 100), 0.5f);
    ASSERT_EQ(half.size(), 9u);
    ExpectPiece(half[0], Rect(0, 0, 12, 12), {0, 0}, {u, v}, "scaled corner");
}

TEST_F(ImageSliceTest, BordersWiderThanTheRectShrinkAlikeAndTheMiddleGoes) {
    // The two side borders need 48 pixels but have 30, so each shrinks to 15 and nothing is left
    // between them. Two columns of three rows remain, and index 1 is now the top-right corner.
    const auto pieces = GlUi::Pieces(Make("ButtonFrame", ImageType::Sliced), Rect(0, 0, 30, 200), 1.0f);
    ASSERT_EQ(pieces.size(), 6u) << "no middle column";
    EXPECT_FLOAT_EQ(pieces[0].screen.width, 15.0f);
    EXPECT_FLOAT_EQ(pieces[1].screen.x, 15.0f);
    EXPECT_FLOAT_EQ(pieces[1].screen.width, 15.0f);
}

TEST_F(ImageSliceTest, ATiledImageRepeatsFromTheLowerLeftAndCutsTheFarEdges) {
    // 1000 x 40 of 512 x 32 tiles: two columns (512, 488), two rows (32 at the bottom, 8 above).
    const auto pieces = GlUi::Pieces(Make("HealthBar", ImageType::Tiled), Rect(10, 20, 1000, 40), 1.0f);
    ASSERT_EQ(pieces.size(), 4u);
    // Screen y grows downwards, so the bottom row starts at 20 + 40 - 32 = 28. The row above has
    // only 8 of 32 pixels and shows the lower quarter of the tile, v from 0.75 to 1.
    ExpectPiece(pieces[0], Rect(10, 28, 512, 32), {0, 0}, {1, 1}, "lower-left, whole");
    ExpectPiece(pieces[1], Rect(522, 28, 488, 32), {0, 0}, {488.0f / 512.0f, 1}, "lower-right, cut");
    ExpectPiece(pieces[2], Rect(10, 20, 512, 8), {0, 0.75f}, {1, 1}, "upper-left: its lower quarter");
    ExpectPiece(pieces[3], Rect(522, 20, 488, 8), {0, 0.75f}, {488.0f / 512.0f, 1}, "upper-right");
}

TEST_F(ImageSliceTest, WithoutASpriteSizeOrForASimpleImageOneQuadFillsTheRect) {
    struct Case {
        const char* sprite;
        ImageType type;
        bool preserveAspect;
        Rect expected;
    };
    const Rect area(0, 0, 320, 100);
    // With the aspect kept, HealthBar (512 / 32 = 16) is 320 / 16 = 20 high and starts at (100 -
    // 20) / 2 = 40. ButtonFrame is limited by the height: 100 * 256 / 96 = 266.67 wide, starting
    // at 26.67. Dot has no size, so there is no aspect to keep and it fills the area.
    const Case cases[] = {
        {"Dot", ImageType::Sliced, false, area},
        {"Dot", ImageType::Tiled, false, area},
        {"Dot", ImageType::Simple, true, area},
        {"HealthBar", ImageType::Simple, false, area},
        {"HealthBar", ImageType::Simple, true, Rect(0, 40, 320, 20)},               // 16:1, centred
        {"ButtonFrame", ImageType::Simple, true, Rect(26.666f, 0, 266.666f, 100)},  // 8:3 in a wide rect
    };
    for (const Case& c : cases) {
        Make(c.sprite, c.type);
        // Set for each case, because Make leaves the value of the previous one in place.
        image.preserveAspect = c.preserveAspect;
        const auto pieces = GlUi::Pieces(image, area, 1.0f);
        ASSERT_EQ(pieces.size(), 1u) << c.sprite;
        ExpectPiece(pieces[0], c.expected, {0, 0}, {1, 1}, c.sprite);
    }
    EXPECT_TRUE(GlUi::Pieces(image, Rect(0, 0, 0, 10), 1.0f).empty()) << "an empty rect draws nothing";
}

}  // namespace
