/*
 * Builds small sprite scenes, draws them and compares chosen pixels with the colours expected
 * there. A test fills pass().sprites, or frame.cameras directly, draw() returns the finished
 * picture, pixelAtWorld picks a pixel by world position and near compares it within a tolerance.
 * Sprite lists last until replaced, so loops empty them before each new case. Sprites name their
 * textures by id, so a release comes after the last draw that uses the id. The final test measures
 * filtering, by looking at whole blocks of pixels instead of single probes.
 */
#include "RenderFixture.h"

namespace platform::testing {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};
// What a probe reads where nothing was drawn, in tests that leave the clear colour alone.
constexpr Rgba8 kBlack{0, 0, 0, 255};

using SpriteRender = RenderTest;

TEST_F(SpriteRender, SolidSpriteShowsItsColourAtItsCentreAndNothingOutside) {
  pass().sprites.push_back(solidSprite({10, -20, 0}, {20, 20}, {1, 0, 0, 1}));
  Image image = draw();
  EXPECT_TRUE(near(pixelAtWorld(image, 10, -20), kRed)) << describe(pixelAtWorld(image, 10, -20));
  // The sprite covers x 0 to 20 and y -30 to -10, so this probe at y -5 and the next at x -5 each
  // lie 5 units beyond an edge.
  EXPECT_TRUE(near(pixelAtWorld(image, 10, -20 + 15), kBlack));
  EXPECT_TRUE(near(pixelAtWorld(image, 10 - 15, -20), kBlack));
}

TEST_F(SpriteRender, ColourMultipliesTextureAndAlphaBlendsOverWhatIsBehind) {
  Image white(4, 4, {255, 255, 255, 255});
  TextureId texture = device().textures().create(white, false);
  pass().camera.clearColor = {0, 0, 1, 1};
  SpriteItem s = solidSprite({0, 0, 0}, {40, 40}, {1, 0, 0, 0.5f});
  s.texture = texture;
  pass().sprites.push_back(s);
  Image image = draw();
  // Half of the red over half of the blue: 255 * 0.5 is 127.5 in both channels, and the tolerance
  // of 3 takes up the rounding.
  EXPECT_TRUE(near(pixelAtWorld(image, 0, 0), {128, 0, 128, 255}, 3)) << describe(pixelAtWorld(image, 0, 0));
  device().textures().release(texture);
}

// A 2x2 picture: red top-left, green top-right, blue bottom-left, yellow bottom-right.
TEST_F(SpriteRender, PivotUvAndFlipsPlaceTheTextureTheRightWayUp) {
  Image quadrants(2, 2);
  quadrants.setPixel(0, 0, kRed);
  quadrants.setPixel(1, 0, kGreen);
  quadrants.setPixel(0, 1, kBlue);
  quadrants.setPixel(1, 1, kYellow);
  // Once as a texture of its own, once packed into an atlas page.
  for (bool packed : {false, true}) {
    TextureId texture = packed ? device().textures().createPacked(quadrants) : device().textures().create(quadrants, false);
    SCOPED_TRACE(packed ? "packed" : "own texture");

    struct Case {
      const char* name;
      bool flipX, flipY;
      Rgba8 topLeft, bottomRight;
    };
    const Case cases[] = {
        {"no flip", false, false, kRed, kYellow},
        {"flip x", true, false, kGreen, kBlue},
        {"flip y", false, true, kBlue, kGreen},
        {"both", true, true, kYellow, kRed},
    };
    for (const Case& c : cases) {
      pass().sprites.clear();
      SpriteItem s = solidSprite({0, 0, 0}, {40, 40}, {1, 1, 1, 1});
      s.texture = texture;
      // With this pivot the sprite spans x 0 to 40 and y -40 to 0, so (10, -10) and (30, -30) are
      // the centres of its top-left and bottom-right quarters.
      s.pivot = {0, 1};  // the transform is the top-left corner
      s.flipX = c.flipX;
      s.flipY = c.flipY;
      pass().sprites.push_back(s);
      Image image = draw();
      // Pixel centres sit half a pixel off the texel centres: allow a little filtering.
      EXPECT_TRUE(near(pixelAtWorld(image, 10, -10), c.topLeft, 16)) << c.name << " " << describe(pixelAtWorld(image, 10, -10));
      EXPECT_TRUE(near(pixelAtWorld(image, 30, -30), c.bottomRight, 16)) << c.name << " " << describe(pixelAtWorld(image, 30, -30));
      // A sprite centred on its transform would reach 20 units each way and cover this point.
      EXPECT_TRUE(near(pixelAtWorld(image, -10, 10), kBlack)) << c.name << ": pivot ignored";
  }

  // A UV rect picks one texel: the right half of the bottom row is yellow.
  pass().sprites.clear();
  SpriteItem s = solidSprite({0, 0, 0}, {40, 40}, {1, 1, 1, 1});
  s.texture = texture;
  // V counts from the bottom of the picture, although setPixel counts rows from the top. The rect
  // starts at (0.5, 0) and is half the picture each way, so the sprite's centre samples (0.75,
  // 0.25), the middle of the yellow texel.
  s.uv = {0.5f, 0.0f, 0.5f, 0.5f};
  pass().sprites.push_back(s);
  EXPECT_TRUE(near(pixelAtWorld(draw(), 0, 0), kYellow));
  device().textures().release(texture);
  }
}

TEST_F(SpriteRender, SpritesFromDifferentPackedPicturesShareOneDrawCall) {
  const TextureId red = device().textures().createPacked(Image(8, 8, kRed));
  const TextureId green = device().textures().createPacked(Image(8, 8, kGreen));
  // Ten sprites, 8 wide and 10 apart, run from x -50 to 40 without touching. Red and green
  // alternate, so a separate texture for each picture would need a switch between every two
  // neighbours.
  for (int i = 0; i < 10; ++i) {
    SpriteItem s = solidSprite({static_cast<float>(i * 10 - 50), 0, 0}, {8, 8}, {1, 1, 1, 1});
    s.texture = i % 2 ? green : red;
    pass().sprites.push_back(s);
  }
  Image image = draw();
  EXPECT_EQ(device().lastFrameStats().drawCalls, 1);
  EXPECT_TRUE(near(pixelAtWorld(image, -50, 0), kRed));
  EXPECT_TRUE(near(pixelAtWorld(image, -40, 0), kGreen));
  device().textures().release(red);
  device().textures().release(green);
}

TEST_F(SpriteRender, SortingLayerThenOrderThenDepthThenSubmissionDecidesWhatIsOnTop) {
  struct Case {
    const char* name;
    int layerA, orderA;
    float zA;
    int layerB, orderB;
    float zB;
    Rgba8 expected;  // A is red, submitted first; B is green
  };
  // Each row isolates one sorting key. A wins only through a higher order, a higher layer or a
  // smaller z; a full tie goes to B, which is submitted second. The third row gives B the higher
  // order, 10 against -10, to prove that the layer is compared first.
  const Case cases[] = {
      {"equal: later submission on top", 0, 0, 0, 0, 0, 0, kGreen},
      {"higher order on top though first", 0, 5, 0, 0, 1, 0, kRed},
      {"higher layer beats higher order", 1, -10, 0, 0, 10, 0, kRed},
      {"lower layer loses", -1, 0, 0, 0, 0, 0, kGreen},
      {"equal keys: nearer the camera on top", 0, 0, -5, 0, 0, 5, kRed},
  };
  for (const Case& c : cases) {
    pass().sprites.clear();
    SpriteItem a = solidSprite({0, 0, c.zA}, {30, 30}, {1, 0, 0, 1});
    a.sortingLayer = c.layerA;
    a.order = c.orderA;
    // The shift of 5 leaves both sprites covering (3, 3): A spans -15 to 15 and B -10 to 20 on
    // each axis.
    SpriteItem b = solidSprite({5, 5, c.zB}, {30, 30}, {0, 1, 0, 1});
    b.sortingLayer = c.layerB;
    b.order = c.orderB;
    pass().sprites.push_back(a);
    pass().sprites.push_back(b);
    Image image = draw();
    EXPECT_TRUE(near(pixelAtWorld(image, 3, 3), c.expected)) << c.name << " " << describe(pixelAtWorld(image, 3, 3));
  }
}

// The mask spans x -40 to 0 and the blue sprite x -50 to 50, so x -20 probes inside the mask and x
// 30 beyond it.
TEST_F(SpriteRender, MaskShowsInsideSpritesOnlyWithinItAndOutsideSpritesOnlyBeyondIt) {
  struct Case {
    MaskInteraction interaction;
    bool visibleInsideMask, visibleOutsideMask;
  };
  const Case cases[] = {
      {MaskInteraction::VisibleInsideMask, true, false},
      {MaskInteraction::VisibleOutsideMask, false, true},
      {MaskInteraction::None, true, true},
  };
  for (const Case& c : cases) {
    pass().sprites.clear();
    SpriteItem mask = solidSprite({-20, 0, 0}, {40, 80}, {1, 1, 1, 1});
    mask.isMask = true;
    SpriteItem masked = solidSprite({0, 0, 0}, {100, 60}, {0, 0, 1, 1});
    masked.maskInteraction = c.interaction;
    // Submitted after the mask on purpose and before it: masks apply to the whole camera.
    pass().sprites.push_back(masked);
    // The mask is second in the list, so it has to affect a sprite submitted ahead of it.
    pass().sprites.push_back(mask);
    Image image = draw();
    const int i = static_cast<int>(c.interaction);
    // With interaction None this also shows that the white mask was not painted over the blue,
    // since it has the same sorting keys and a later submission.
    EXPECT_EQ(near(pixelAtWorld(image, -20, 0), kBlue), c.visibleInsideMask) << "interaction " << i;
    EXPECT_EQ(near(pixelAtWorld(image, 30, 0), kBlue), c.visibleOutsideMask) << "interaction " << i;
    EXPECT_TRUE(near(pixelAtWorld(image, -20, 45), kBlack)) << "the mask itself must not draw";
  }
}

// The mask and the green sprite have the same rectangle, so any part of the sprite that is missing
// was cut by the texture's alpha. The left texel's alpha of 1 passes the 0.5 cutoff and the right
// one's 0 does not; the probes at x -30 and 30 keep well clear of the change at x 0.
TEST_F(SpriteRender, MaskCutsAlongItsTexturesAlphaNotItsRectangle) {
  Image half(2, 1);
  half.setPixel(0, 0, {255, 255, 255, 255});
  half.setPixel(1, 0, {255, 255, 255, 0});
  TextureId texture = device().textures().create(half, false);
  SpriteItem mask = solidSprite({0, 0, 0}, {80, 40}, {1, 1, 1, 1});
  mask.isMask = true;
  mask.texture = texture;
  mask.maskAlphaCutoff = 0.5f;
  SpriteItem masked = solidSprite({0, 0, 0}, {80, 40}, {0, 1, 0, 1});
  masked.maskInteraction = MaskInteraction::VisibleInsideMask;
  pass().sprites = {mask, masked};
  Image image = draw();
  EXPECT_TRUE(near(pixelAtWorld(image, -30, 0), kGreen));
  EXPECT_TRUE(near(pixelAtWorld(image, 30, 0), kBlack));
  device().textures().release(texture);
}

TEST_F(SpriteRender, CamerasDrawInDepthOrderAndDepthOnlyClearKeepsTheColour) {
  frame.cameras.resize(2);
  frame.cameras[0].camera = pixelCamera({0, 0, 1, 1});
  // The cameras are listed against their depth order: this one, at 5, has to draw after the
  // second, at -1.
  frame.cameras[0].camera.depth = 5;
  frame.cameras[0].camera.clear = ClearMode::DepthOnly;
  frame.cameras[0].sprites.push_back(solidSprite({0, 0, 0}, {20, 20}, {0, 1, 0, 1}));
  frame.cameras[1].camera = pixelCamera({1, 0, 0, 1});
  frame.cameras[1].camera.depth = -1;
  Image image = draw();
  EXPECT_TRUE(near(pixelAtWorld(image, 0, 0), kGreen));
  // Red is the clear colour of the camera that draws first. Blue here would mean that the
  // DepthOnly camera had cleared the colour as well.
  EXPECT_TRUE(near(pixelAtWorld(image, 40, 40), kRed)) << "the later camera must not clear the earlier one's colour";
}

TEST_F(SpriteRender, ScreenshotRoundTripsThroughPng) {
  // Red, green and blue all differ in this colour, so channels swapped on the way through the file
  // would show up.
  pass().sprites.push_back(solidSprite({0, 0, 0}, {20, 20}, {0.2f, 0.6f, 1.0f, 1}));
  Image image = draw();
  const std::string path = std::string(SLIME_BINARY_DIR) + "/render_roundtrip.png";
  // The screenshot is of the frame just drawn, so draw() has to come first. A failure stops the
  // test here because the load below needs the file.
  ASSERT_TRUE(device().saveScreenshot(path).ok);
  RenderStatus loaded;
  Image back = Image::loadPng(path, loaded);
  ASSERT_TRUE(loaded.ok) << loaded.message;
  ASSERT_EQ(back.width(), image.width());
  // Exact equality is right because PNG is lossless. One pixel is taken from the sprite and one
  // from the background near a corner.
  EXPECT_EQ(back.pixel(64, 64), image.pixel(64, 64));
  EXPECT_EQ(back.pixel(3, 3), image.pixel(3, 3));
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

// One-texel checks: drawn at their own size they stay crisp (the full picture, no blurring);
// drawn at under a third of it they average to an even grey (the smaller copies) instead of
// the shimmering pattern plain filtering of the full picture would give.
TEST_F(RenderTest, SpritesShrunkWellBelowTheirPictureUseItsSmallerCopies) {
  Image checks(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) checks.setPixel(x, y, (x + y) % 2 ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 255});
  const TextureId texture = device().textures().createPacked(checks);
  // Draws the checks as a single square sprite of the given size, after clearing what the previous
  // call left in the frame.
  auto drawnAt = [&](float size) {
    frame.clearItems();
    SpriteItem s = solidSprite({0, 0, 0}, {size, size}, {1, 1, 1, 1});
    s.texture = texture;
    pass().sprites.push_back(s);
    return draw();
  };

  const Image full = drawnAt(64);
  int crisp = 0;
  for (int y = -24; y < 24; ++y)
    for (int x = -24; x < 24; ++x) {
      // The added 0.5 aims at pixel centres. At size 64 one texel covers one pixel, so each
      // reading should be nearly pure black or white; 24 units each way stays 8 short of the
      // sprite's edge.
      const uint8_t v = pixelAtWorld(full, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f).r;
      crisp += v < 20 || v > 235;
    }
  EXPECT_EQ(crisp, 48 * 48) << "checks at their own size are blurred";

  const Image shrunk = drawnAt(20);
  int darkest = 255, lightest = 0;
  for (int y = -6; y < 6; ++y)
    for (int x = -6; x < 6; ++x) {
      // At size 20 each pixel covers 3.2 texels a side. An even mix of black and white is about
      // 128, so the limits of 90 and 165 allow some ripple but no visible checks. The block of 12
      // by 12 stays inside the sprite's 10 units each way.
      const int v = pixelAtWorld(shrunk, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f).r;
      darkest = std::min(darkest, v);
      lightest = std::max(lightest, v);
    }
  EXPECT_GT(darkest, 90);
  EXPECT_LT(lightest, 165) << "shrunk checks shimmer from " << darkest << " to " << lightest;
}

}  // namespace
}  // namespace platform::testing
