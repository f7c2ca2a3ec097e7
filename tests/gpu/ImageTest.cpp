// Pictures in memory: the colour bled into a sprite's transparent margin, pass by pass, and PNG
// files that read back exactly as they were written.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/gpu/Image.h"

namespace platform {
namespace {

// Empty means no colour as well as no alpha; a bled pixel has colour but still zero alpha.
constexpr Rgba8 kEmptyPixel{0, 0, 0, 0};
constexpr Rgba8 kRedPixel{255, 0, 0, 255};
constexpr Rgba8 kBluePixel{0, 0, 255, 255};
constexpr Rgba8 kBlackPixel{0, 0, 0, 255};

Image rowOf(std::vector<Rgba8> pixels) {
  Image out(static_cast<int>(pixels.size()), 1);
  for (size_t x = 0; x < pixels.size(); ++x) out.setPixel(static_cast<int>(x), 0, pixels[x]);
  return out;
}

std::vector<Rgba8> pixelsIn(const Image& image) {
  std::vector<Rgba8> out;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) out.push_back(image.pixel(x, y));
  return out;
}

// Each pass reads the picture as it stood when the pass began; otherwise one pass would carry red
// along the whole row. Means round down: 255 and 0 give 127. In the last case red moves one pixel
// a pass, and in the third the pixel beside black averages 0 and 255.
TEST(ImageBleed, EmptyPixelsTakeTheMeanOfTheirFilledNeighboursOneRingAPass) {
  struct Case {
    const char* what;
    Image source;
    int passes;
    std::vector<Rgba8> expected;
  };
  const Case cases[] = {
      {"one ring a pass, filled pixels kept", rowOf({kRedPixel, kEmptyPixel, kEmptyPixel, kEmptyPixel}), 2,
       {kRedPixel, {255, 0, 0, 0}, {255, 0, 0, 0}, kEmptyPixel}},
      {"between two colours, their mean", rowOf({kRedPixel, kEmptyPixel, kBluePixel}), 1, {kRedPixel, {127, 0, 127, 0}, kBluePixel}},
      {"an already bled pixel spreads too", rowOf({{0, 90, 0, 0}, kEmptyPixel}), 1, {{0, 90, 0, 0}, {0, 90, 0, 0}}},
      {"no passes, no change", rowOf({kRedPixel, kEmptyPixel}), 0, {kRedPixel, kEmptyPixel}},
      // Beside opaque black the mean is black, so the pixel stays empty and a later pass, with a
      // colour arrived beside it, gives it that colour.
      {"a pixel left black takes a colour that arrives later",
       rowOf({kBlackPixel, kEmptyPixel, kEmptyPixel, kEmptyPixel, kRedPixel}), 3,
       {kBlackPixel, {127, 0, 0, 0}, {255, 0, 0, 0}, {255, 0, 0, 0}, kRedPixel}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Bleeding works in place, so it runs on a copy of the constant case.
    Image image = c.source;
    image.bleedColourIntoTransparent(c.passes);
    EXPECT_EQ(pixelsIn(image), c.expected);
  }
}

// Two passes fill the 3x3 square at the corner. Pixel (2, 2) is reached in two diagonal steps;
// with only side neighbours it would take four. The blue stays at 255 because pixels without
// colour do not enter the mean.
TEST(ImageBleed, ReachesDiagonallyAndStopsAtTheEdgeOfThePicture) {
  Image image(5, 5);
  image.setPixel(0, 0, kBluePixel);
  image.bleedColourIntoTransparent(2);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      SCOPED_TRACE(::testing::Message() << x << "," << y);
      const bool reached = x <= 2 && y <= 2;
      EXPECT_EQ(image.pixel(x, y).b, reached ? 255 : 0);
    }
}

// The left 30 columns are smooth and the rest is noise, so both kinds of content are covered.
// Alpha varies as well: pixel (0, 0) has green 200 under zero alpha, and that hidden colour must
// survive too.
TEST(ImagePng, WrittenPicturesReadBackExactly) {
  Image image(67, 41);
  std::mt19937 random(3);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, x < 30 ? Rgba8{static_cast<uint8_t>(x * 8), 200, static_cast<uint8_t>(y), static_cast<uint8_t>(x + y)}
                                  : Rgba8{static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                                          static_cast<uint8_t>(random()), static_cast<uint8_t>(random())});
  const std::string path = std::string(SLIME_BINARY_DIR) + "/image_round_trip.png";
  ASSERT_TRUE(image.writePng(path).ok);
  RenderStatus status;
  const Image back = Image::loadPng(path, status);
  ASSERT_TRUE(status.ok) << status.message;
  ASSERT_EQ(back.width(), image.width());
  ASSERT_EQ(back.height(), image.height());
  EXPECT_EQ(pixelsIn(back), pixelsIn(image));
}

}  // namespace
}  // namespace platform
