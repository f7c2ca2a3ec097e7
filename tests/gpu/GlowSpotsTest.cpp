// Where the glow is added: lit tiles of its small picture, with the texel-wide spread that
// bilinear scaling gives each texel, merged into as few rectangles as stay exact.

#include "platform/gpu/GlowSpots.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

struct Texel {
  int x, y;
};

// `lit` texels get `level` in one channel; the rest are black.
std::vector<uint8_t> pictureWith(int width, int height, std::initializer_list<Texel> lit,
                                 uint8_t level = GlowSpots::kFaintest + 1) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // only colour is glow, whatever the alpha
  for (Texel t : lit) rgba[(static_cast<size_t>(t.y) * static_cast<size_t>(width) + static_cast<size_t>(t.x)) * 4 + 1] = level;
  return rgba;
}

// A rectangle in whole tiles of a 16x16-texel picture with 4-texel tiles (fractions of 1/4).
DrawRect tiles(int x, int y, int width, int height) {
  return {static_cast<float>(x) / 4, static_cast<float>(y) / 4, static_cast<float>(width) / 4, static_cast<float>(height) / 4};
}

TEST(GlowSpots, LitTexelsBecomeTheTilesTheirGlowReaches) {
  const struct {
    const char* name;
    std::initializer_list<Texel> lit;
    std::vector<DrawRect> rects;
  } cases[] = {
      {"nothing lit", {}, {}},
      {"inside one tile", {{5, 6}}, {tiles(1, 1, 1, 1)}},
      {"on a tile's right edge: the next tile too", {{7, 5}}, {tiles(1, 1, 2, 1)}},
      {"on a corner: four tiles", {{8, 8}}, {tiles(1, 1, 2, 2)}},
      {"at the picture's edge: nothing beyond it", {{0, 0}}, {tiles(0, 0, 1, 1)}},
      {"a column over two rows: one rectangle", {{5, 5}, {5, 10}}, {tiles(1, 1, 1, 2)}},
      {"apart in one row: two rectangles", {{1, 1}, {13, 1}}, {tiles(0, 0, 1, 1), tiles(3, 0, 1, 1)}},
      {"rows of different width stay apart", {{5, 5}, {5, 9}, {9, 9}}, {tiles(1, 1, 1, 1), tiles(1, 2, 2, 1)}},
      {"a run of texels over three tiles: one rectangle", {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}},
       {tiles(0, 1, 3, 1)}},
      {"two runs in one row with a gap of tiles between", {{1, 1}, {2, 1}, {13, 1}, {14, 1}}, {tiles(0, 0, 1, 1), tiles(3, 0, 1, 1)}},
  };
  GlowSpots spots;
  for (const auto& c : cases) {
    const std::vector<uint8_t> picture = pictureWith(16, 16, c.lit);
    spots.find(picture.data(), 16, 16, 4);
    EXPECT_EQ(spots.rects(), c.rects) << c.name;
  }
}

// The faint edge of a glow adds nothing the eye sees: no tile for it, in any channel.
TEST(GlowSpots, FaintGlowIsNotAdded) {
  GlowSpots spots;
  for (size_t channel = 0; channel < 3; ++channel) {
    std::vector<uint8_t> picture = pictureWith(16, 16, {});
    picture[(5 * 16 + 5) * 4 + channel] = GlowSpots::kFaintest;
    spots.find(picture.data(), 16, 16, 4);
    EXPECT_TRUE(spots.rects().empty()) << "channel " << channel;
    picture[(5 * 16 + 5) * 4 + channel] = GlowSpots::kFaintest + 1;
    spots.find(picture.data(), 16, 16, 4);
    EXPECT_EQ(spots.rects(), std::vector<DrawRect>{tiles(1, 1, 1, 1)}) << "channel " << channel;
  }
}

TEST(GlowSpots, APictureLitAllOverIsOneRectangle) {
  std::vector<uint8_t> picture(16 * 16 * 4, 40);
  for (size_t i = 0; i < picture.size(); i += 8) picture[i] = 41;  // a colour that varies everywhere
  GlowSpots spots;
  spots.find(picture.data(), 16, 16, 4);
  EXPECT_EQ(spots.rects(), std::vector<DrawRect>{tiles(0, 0, 4, 4)});
}

// Bilinear scaling gives every pixel of a tile the one colour of the texels within a texel of it:
// those tiles are added as that colour. One texel of another colour in a tile's reach keeps it
// read from the picture; runs merge only with the same colour.
TEST(GlowSpots, TilesOfOneColourAreAddedFlat) {
  const Rgba8 grey{40, 40, 40, 0}, pink{90, 30, 60, 0};
  const struct {
    const char* name;
    std::vector<Texel> other;  // texels of `pink` on a `grey` picture
    std::vector<DrawRect> varying;
    std::vector<FlatGlow> flat;
  } cases[] = {
      {"one colour all over: one flat rectangle", {}, {}, {{tiles(0, 0, 4, 4), grey}}},
      {"a texel inside a tile: that tile varies",
       {{5, 5}},
       {tiles(1, 1, 1, 1)},
       {{tiles(0, 0, 4, 1), grey}, {tiles(0, 1, 1, 1), grey}, {tiles(2, 1, 2, 1), grey}, {tiles(0, 2, 4, 2), grey}}},
      {"a texel just outside a tile reaches into it", {{4, 2}}, {tiles(0, 0, 2, 1)},
       {{tiles(2, 0, 2, 1), grey}, {tiles(0, 1, 4, 3), grey}}},
      {"in the picture's corner: only the corner tile", {{15, 15}}, {tiles(3, 3, 1, 1)},
       {{tiles(0, 0, 4, 3), grey}, {tiles(0, 3, 3, 1), grey}}},
  };
  GlowSpots spots;
  for (const auto& c : cases) {
    std::vector<uint8_t> picture(16 * 16 * 4);
    for (size_t i = 0; i < picture.size(); i += 4) picture[i] = picture[i + 1] = picture[i + 2] = grey.r;
    for (Texel t : c.other) {
      uint8_t* texel = &picture[(static_cast<size_t>(t.y) * 16 + static_cast<size_t>(t.x)) * 4];
      texel[0] = pink.r, texel[1] = pink.g, texel[2] = pink.b;
    }
    spots.find(picture.data(), 16, 16, 4);
    EXPECT_EQ(spots.rects(), c.varying) << c.name;
    EXPECT_EQ(spots.flatRects(), c.flat) << c.name;
  }
}

TEST(GlowSpots, FlatTilesOfDifferentColoursStayApart) {
  // Left half one colour, right half another: the seam is within reach of the middle tiles only.
  std::vector<uint8_t> picture(16 * 16 * 4, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) picture[(static_cast<size_t>(y) * 16 + static_cast<size_t>(x)) * 4 + 1] = x < 8 ? 50 : 80;
  GlowSpots spots;
  spots.find(picture.data(), 16, 16, 4);
  EXPECT_EQ(spots.rects(), std::vector<DrawRect>{tiles(1, 0, 2, 4)});
  const std::vector<FlatGlow> flat{{tiles(0, 0, 1, 4), {0, 50, 0, 0}}, {tiles(3, 0, 1, 4), {0, 80, 0, 0}}};
  EXPECT_EQ(spots.flatRects(), flat);
}

TEST(GlowSpots, TilesPastTheLastTexelAreCutAtThePictureEdge) {
  // 10x6 texels in 4-texel tiles: the last column and row of tiles are partly outside.
  const std::vector<uint8_t> picture = pictureWith(10, 6, {{9, 5}});
  GlowSpots spots;
  spots.find(picture.data(), 10, 6, 4);
  ASSERT_EQ(spots.rects().size(), 1u);
  const DrawRect r = spots.rects()[0];
  EXPECT_FLOAT_EQ(r.x, 0.8f);
  EXPECT_FLOAT_EQ(r.y, 4.0f / 6);
  EXPECT_FLOAT_EQ(r.x + r.width, 1.0f);
  EXPECT_FLOAT_EQ(r.y + r.height, 1.0f);
}

}  // namespace
}  // namespace platform
