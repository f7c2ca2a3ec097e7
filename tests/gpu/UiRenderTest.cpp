/*
 * Draws UI images and text over the frame and checks them in screen pixels. Tests assign frame.ui
 * as a whole, which replaces the items of the previous case, then call draw(). Fills and layering
 * are probed at points or by counting pixels; text is judged by where its ink falls, so no test
 * depends on exact glyph shapes.
 */
#include "RenderFixture.h"

namespace platform::testing {
namespace {

using UiRender = RenderTest;

constexpr Rgba8 kFill{255, 128, 0, 255};

// The image is centred on (64, 64) and 80 across, so it covers 24 to 104 on both axes. Its green
// of 128 / 255 comes out as the 128 in kFill.
UiImage filledImage(FillMethod method, FillOrigin origin, float amount) {
  UiImage image;
  image.transform = Mat4::translation({64, 64, 0});
  image.size = {80, 80};
  image.color = {1, 128.0f / 255.0f, 0, 1};
  image.filled = true;
  image.fillMethod = method;
  image.fillOrigin = origin;
  image.fillAmount = amount;
  return image;
}

TEST_F(UiRender, FillAmountOfHalfFillsHalfTheImage) {
  struct Case {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    // Y points up, so a fill from the bottom is probed at -20. Clockwise from the top fills the
    // right half first, and clockwise from the bottom the left half. The probes lie at least 20
    // from the dividing line.
    Vec2 filled, empty;  // offsets from the image centre, in pixels
  };
  const Case cases[] = {
      {"horizontal from left", FillMethod::Horizontal, FillOrigin::Left, {-20, 0}, {20, 0}},
      {"horizontal from right", FillMethod::Horizontal, FillOrigin::Right, {20, 0}, {-20, 0}},
      {"vertical from bottom", FillMethod::Vertical, FillOrigin::Bottom, {0, -20}, {0, 20}},
      {"vertical from top", FillMethod::Vertical, FillOrigin::Top, {0, 20}, {0, -20}},
      {"radial from top, clockwise", FillMethod::Radial360, FillOrigin::Top, {20, 10}, {-20, 10}},
      {"radial from bottom, clockwise", FillMethod::Radial360, FillOrigin::Bottom, {-20, -10}, {20, -10}},
  };
  for (const Case& c : cases) {
    frame.ui = {filledImage(c.method, c.origin, 0.5f)};
    Image image = draw();
    EXPECT_TRUE(near(pixelAtScreen(image, 64 + c.filled.x, 64 + c.filled.y), kFill)) << c.name;
    EXPECT_TRUE(near(pixelAtScreen(image, 64 + c.empty.x, 64 + c.empty.y), {0, 0, 0, 255})) << c.name;
  }
}

TEST_F(UiRender, RadialFillCoversTheFractionOfTheImageItIsAskedTo) {
  for (float amount : {0.0f, 0.125f, 0.3f, 0.75f, 1.0f}) {
    frame.ui = {filledImage(FillMethod::Radial360, FillOrigin::Top, amount)};
    Image image = draw();
    int covered = 0;
    for (int y = 24; y < 104; ++y)
      for (int x = 24; x < 104; ++x) covered += near(image.pixel(x, y), kFill, 40) ? 1 : 0;
    // 6400 is the image's 80 * 80 pixels, so 0.125 should cover about 800 of them. The margin of
    // 0.02, or 128 pixels, is needed because equal angles do not cover equal areas of a square: a
    // sweep of 0.3 of a turn, 108 degrees, covers about 0.29 of it.
    EXPECT_NEAR(covered / 6400.0, amount, 0.02) << "fill " << amount;
  }
}

TEST_F(UiRender, UiDrawsOverTheWorldInSubmissionOrder) {
  pass().sprites.push_back(solidSprite({0, 0, 0}, {100, 100}, {0, 0, 1, 1}));
  UiImage under;
  under.transform = Mat4::translation({64, 64, 0});
  under.size = {40, 40};
  under.color = {1, 0, 0, 1};
  UiImage over = under;
  over.color = {0, 1, 0, 1};
  over.transform = Mat4::translation({74, 64, 0});
  frame.ui = {under, over};
  Image image = draw();
  // The red image spans x 44 to 84 and the green one 54 to 94. So x 50 is red alone, x 70 lies in
  // both and shows the later one, and y 110 is below or above both, where only the world sprite
  // reaches.
  EXPECT_TRUE(near(pixelAtScreen(image, 50, 64), {255, 0, 0, 255}));
  EXPECT_TRUE(near(pixelAtScreen(image, 70, 64), {0, 255, 0, 255}));
  EXPECT_TRUE(near(pixelAtScreen(image, 64, 110), {0, 0, 255, 255}));
}

TEST_F(UiRender, TextLineDrawsPixelsOfItsColourInsideItsRectOnly) {
  UiText text;
  text.text = "Slime!";
  text.pixelSize = 28;
  text.color = {1, 1, 0, 1};
  text.transform = Mat4::translation({64, 64, 0});
  text.size = {120, 40};
  frame.ui = {text};
  Image image = draw();
  int inside = 0, outside = 0;
  for (int y = 0; y < kTargetSize; ++y)
    for (int x = 0; x < kTargetSize; ++x) {
      // The small tolerance counts solid text pixels and leaves out the blended edges of glyphs.
      const bool isText = near(image.pixel(x, y), {255, 255, 0, 255}, 10);
      // The text rect of 120 by 40 around (64, 64).
      const bool inRect = x >= 4 && x < 124 && y >= 44 && y < 84;
      (inRect ? inside : outside) += isText ? 1 : 0;
    }
  EXPECT_GT(inside, 80) << "no text drawn";
  EXPECT_EQ(outside, 0);
}

TEST_F(UiRender, TextAlignmentMovesTheInk) {
  // Returns the mean x of the bright pixels, or -1 when there are none, which avoids dividing by
  // zero.
  auto inkCentreX = [this](TextAlignH align) {
    UiText text;
    text.text = "ab";
    text.pixelSize = 24;
    text.color = {1, 1, 1, 1};
    text.transform = Mat4::translation({64, 64, 0});
    text.size = {120, 40};
    text.alignH = align;
    frame.ui = {text};
    Image image = draw();
    double sum = 0, count = 0;
    for (int y = 0; y < kTargetSize; ++y)
      for (int x = 0; x < kTargetSize; ++x)
        if (image.pixel(x, y).r > 128) sum += x, count += 1;
    return count > 0 ? sum / count : -1.0;
  };
  const double left = inkCentreX(TextAlignH::Left), centre = inkCentreX(TextAlignH::Center),
               right = inkCentreX(TextAlignH::Right);
  // The rect runs from x 4 to 124. The limits of 40 and 88 lie 24 to either side of its centre at
  // 64, leaving room for the width of the two letters.
  EXPECT_LT(left, 40);
  EXPECT_NEAR(centre, 64, 6);
  EXPECT_GT(right, 88);
}

}  // namespace
}  // namespace platform::testing
