/*
 * Writes small picture files into the build directory, loads them through device().textures() and
 * checks the result by drawing it. A good file has to give a texture that shows its colour on a
 * sprite; a bad one has to give an invalid id and a message naming the path, and leave the sprite
 * drawable.
 */
#include <fstream>

#include "RenderFixture.h"

namespace platform::testing {
namespace {

std::string buildPath(const std::string& name) { return std::string(SLIME_BINARY_DIR) + "/" + name; }

class TextureLoading : public RenderTest {
 protected:
  // White leaves the texture's own colour unchanged. The sprite stays in the pass afterwards, so a
  // test can go on to alter sprites[0].
  Rgba8 centreOfSpriteWith(TextureId texture) {
    pass().sprites = {solidSprite({0, 0, 0}, {64, 64}, {1, 1, 1, 1})};
    pass().sprites[0].texture = texture;
    return pixelAtWorld(draw(), 0, 0);
  }
};

TEST_F(TextureLoading, PngAndSvgFilesBecomeSpritesOfTheirColour) {
  const std::string png = buildPath("texture_loading_green.png");
  ASSERT_TRUE(Image(8, 8, {0, 255, 0, 255}).writePng(png).ok);
  const std::string svg = buildPath("texture_loading_red.svg");
  // The temporary stream closes at the end of the statement, so the whole file is on disk before
  // loadSvg reads it.
  std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                        R"(<circle cx="5" cy="5" r="4" fill="#ff0000"/></svg>)";
  RenderStatus status;
  const TextureId green = device().textures().loadPng(png, &status);
  ASSERT_TRUE(status.ok) << status.message;
  const TextureId red = device().textures().loadSvg(svg, 32, 32, &status);
  ASSERT_TRUE(status.ok) << status.message;
  EXPECT_EQ(device().textures().size(red), (Vec2{32, 32}));
  // The status argument may be left out. The id has to equal the first one, not merely name an
  // equal picture.
  EXPECT_EQ(device().textures().loadPng(png), green) << "the same file is loaded once";

  EXPECT_TRUE(near(centreOfSpriteWith(green), {0, 255, 0, 255}));
  EXPECT_TRUE(near(centreOfSpriteWith(red), {255, 0, 0, 255}));
  // The circle leaves the SVG's corners transparent.
  pass().sprites[0].texture = red;
  // On the 64-unit sprite the circle's radius is 64 * 4 / 10 = 25.6, while (-30, 30) is about 42
  // from the centre, so the black background shows there.
  Image image = draw();
  EXPECT_TRUE(near(pixelAtWorld(image, -30, 30), {0, 0, 0, 255}));
}

TEST_F(TextureLoading, UnreadableFilesGiveNoTextureAndSayWhy) {
  const std::string corrupt = buildPath("texture_loading_corrupt.png");
  std::ofstream(corrupt) << "not a picture";
  const std::string brokenSvg = buildPath("texture_loading_broken.svg");
  std::ofstream(brokenSvg) << "<svg><unclosed";
  struct Case {
    const char* name;
    std::string path;
    bool svg;
  };
  const Case cases[] = {
      {"missing png", buildPath("no_such_file.png"), false},
      {"corrupt png", corrupt, false},
      {"missing svg", buildPath("no_such_file.svg"), true},
      {"broken svg", brokenSvg, true},
  };
  for (const Case& c : cases) {
    // A fresh status for each case, so an earlier failure cannot stand in for this one.
    RenderStatus status;
    const TextureId id = c.svg ? device().textures().loadSvg(c.path, 16, 16, &status)
                               : device().textures().loadPng(c.path, &status);
    EXPECT_FALSE(id.valid()) << c.name;
    EXPECT_FALSE(status.ok) << c.name;
    EXPECT_NE(status.message.find(c.path), std::string::npos) << c.name << ": " << status.message;
  }
  // Such a sprite still draws, as its plain colour.
  pass().sprites.push_back(solidSprite({0, 0, 0}, {20, 20}, {0, 0, 1, 1}));
  pass().sprites[0].texture = device().textures().loadPng(buildPath("no_such_file.png"));
  EXPECT_TRUE(near(pixelAtWorld(draw(), 0, 0), {0, 0, 255, 255}));
}

}  // namespace
}  // namespace platform::testing
