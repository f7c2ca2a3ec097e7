// The smaller copies of a picture, made on the CPU: each level is the rounded 2x2 average of the
// one above (odd sizes round down, never below one pixel), and a sprite drawn far smaller than its
// picture shows the picture's own colour, whether the picture has a texture of its own or is
// packed into an atlas page beside a picture of another colour.

#include "RenderFixture.h"

namespace platform::testing {
namespace {

bool identicalPixels(Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(MipLevel, EachPixelIsTheRoundedAverageOfTheTwoByTwoItCovers) {
  struct Case {
    const char* what;
    Image source;
    int width, height;
    std::vector<Rgba8> expected;  // row by row
  };
  auto image = [](int w, int h, std::vector<Rgba8> pixels) {
    Image out(w, h);
    for (int i = 0; i < w * h; ++i) out.setPixel(i % w, i / w, pixels[static_cast<size_t>(i)]);
    return out;
  };
  const Rgba8 black{0, 0, 0, 0}, white{255, 255, 255, 255}, grey{1, 2, 3, 4};
  const Case cases[] = {
      {"2x2 of 0,0,0,3: 0.75 rounds to 1", image(2, 2, {black, black, black, {3, 3, 3, 3}}), 1, 1, {{1, 1, 1, 1}}},
      {"2x2 of 0,0,1,1: 0.5 rounds up", image(2, 2, {black, black, {1, 1, 1, 1}, {1, 1, 1, 1}}), 1, 1, {{1, 1, 1, 1}}},
      {"4x2: each half on its own", image(4, 2, {white, white, black, black, white, white, black, black}), 2, 1,
       {white, black}},
      {"3x2: the odd column is left out", image(3, 2, {white, white, black, white, white, black}), 1, 1, {white}},
      {"1x3: one column stays one column", image(1, 3, {white, black, grey}), 1, 1, {{128, 128, 128, 128}}},
      {"1x1 stays 1x1", image(1, 1, {grey}), 1, 1, {grey}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Image half = c.source.halved();
    ASSERT_EQ(half.width(), c.width);
    ASSERT_EQ(half.height(), c.height);
    for (int i = 0; i < c.width * c.height; ++i) {
      const Rgba8 got = half.pixel(i % c.width, i / c.width), want = c.expected[static_cast<size_t>(i)];
      EXPECT_TRUE(identicalPixels(got, want)) << "pixel " << i << ": " << describe(got) << " instead of " << describe(want);
    }
  }
}

class MipLevelDrawing : public RenderTest {};

TEST_F(MipLevelDrawing, ASpriteFarSmallerThanItsPictureShowsThePicturesOwnColour) {
  // Side by side in one atlas page (added one after the other), and one with a texture of its own.
  const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
  const TextureId packedRed = device().textures().createPacked(Image(100, 100, red));
  const TextureId packedBlue = device().textures().createPacked(Image(100, 100, blue));
  const TextureId ownGreen = device().textures().create(Image(600, 600, green));
  struct Case {
    const char* what;
    TextureId texture;
    Rgba8 colour;
  };
  const Case cases[] = {{"packed red", packedRed, red}, {"packed blue beside it", packedBlue, blue}, {"own green", ownGreen, green}};
  for (const Case& c : cases)
    for (float size : {60.0f, 12.0f, 6.0f}) {  // from about half size down to the smallest level kept
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(static_cast<int>(size)) + " px");
      pass().sprites = {solidSprite({0, 0, 0}, {size, size}, {1, 1, 1, 1})};
      pass().sprites[0].texture = c.texture;
      const Rgba8 centre = pixelAtWorld(draw(), 0, 0);
      EXPECT_TRUE(near(centre, c.colour, 2)) << describe(centre);
    }
}

}  // namespace
}  // namespace platform::testing
