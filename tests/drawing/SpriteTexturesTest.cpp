#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "../gpu/RenderFixture.h"
#include "platform/drawing/SpriteTextures.h"
#include "platform/gpu/TextureLibrary.h"

namespace platform::testing {
namespace {

class SpriteTexturesScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(offscreenRenderer().status.ok) << offscreenRenderer().status.message;
    dir_ = std::filesystem::temp_directory_path() / ("sprite-textures-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    const std::string path = (dir_ / "card.svg").string();
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)"
                           R"(<rect width="40" height="30" rx="6" fill="#ff73b3"/></svg>)";
    card_ = std::make_shared<Sprite>(Sprite{"card", path, 100});
    const std::string widePath = (dir_ / "backdrop.svg").string();
    std::ofstream(widePath) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="300">)"
                               R"(<rect width="1200" height="300" fill="#ffe64d"/></svg>)";
    backdrop_ = std::make_shared<Sprite>(Sprite{"backdrop", widePath, 100});
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  TextureLibrary& library() { return offscreenRenderer().device.textures(); }

  Vec2 texturePixels(const SpriteTexture& t) { return library().size(t.texture); }

  std::filesystem::path dir_;
  SpriteRef card_, backdrop_;
};

// The picture is drawn as large as the screen needs it and never shrinks again; its size in the
// world stays the sprite's own throughout.
TEST_F(SpriteTexturesScreen, SvgPicturesFollowTheTallestScreenSoFar) {
  SpriteTextures sprites(library());
  const struct {
    int rows;
    Vec2 texturePixels;
  } steps[] = {
      {720, {40, 30}},   // a sprite pixel covers no more than a screen pixel
      {1080, {80, 60}},  // drawn again, sharp on the taller screen
      {720, {80, 60}},   // kept: shrinking again would leave the dropped pictures' atlas space
      {2160, {80, 60}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::to_string(step.rows) + " rows");
    sprites.fitScreen(step.rows);
    const SpriteTexture& t = sprites.of(card_);
    ASSERT_TRUE(t.texture.valid());
    EXPECT_EQ(library().size(t.texture).x, step.texturePixels.x);
    EXPECT_EQ(library().size(t.texture).y, step.texturePixels.y);
    EXPECT_FLOAT_EQ(t.worldSize.x, 0.4f);
    EXPECT_FLOAT_EQ(t.worldSize.y, 0.3f);
  }
}

// A picture too large for the atlas is drawn at the size it shows where it is first drawn (in
// eighths, at least half its own size, at most what the screen asks of every picture); small
// ones keep their own size, whatever they cover.
TEST_F(SpriteTexturesScreen, LargePicturesAreDrawnAtTheSizeTheyShow) {
  const struct {
    const char* name;
    bool large;
    float shown;
    Vec2 texturePixels;
  } cases[] = {
      {"large, shown at 0.72", true, 0.72f, {900, 225}},
      {"large, shown at 0.2", true, 0.2f, {600, 150}},
      {"large, shown larger than itself", true, 1.6f, {1200, 300}},
      {"large, where it shows is unknown", true, 0, {1200, 300}},
      {"small, shown at 0.3", false, 0.3f, {40, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteTextures sprites(library());
    sprites.fitScreen(720);
    const SpriteRef& sprite = c.large ? backdrop_ : card_;
    const SpriteTexture& t = sprites.of(sprite, c.shown);
    ASSERT_TRUE(t.texture.valid());
    EXPECT_EQ(texturePixels(t).x, c.texturePixels.x);
    EXPECT_EQ(texturePixels(t).y, c.texturePixels.y);
    EXPECT_FLOAT_EQ(t.worldSize.x, c.large ? 12.0f : 0.4f);
    // Later uses do not draw it again, wherever it shows then.
    EXPECT_EQ(sprites.of(sprite, 2.0f).texture, t.texture);
  }
}

TEST_F(SpriteTexturesScreen, ATallerScreenDrawsPicturesSizedToTheOldOneAgain) {
  SpriteTextures sprites(library());
  sprites.fitScreen(600);
  EXPECT_EQ(texturePixels(sprites.of(backdrop_, 0.6f)).x, 750);
  EXPECT_EQ(texturePixels(sprites.of(card_, 0.6f)).x, 40);
  sprites.fitScreen(700);  // still no sharper pictures for all, but this one shows larger now
  EXPECT_EQ(texturePixels(sprites.of(backdrop_, 0.7f)).x, 900);
  EXPECT_EQ(texturePixels(sprites.of(card_, 0.7f)).x, 40);
  sprites.fitScreen(650);  // smaller again: kept
  EXPECT_EQ(texturePixels(sprites.of(backdrop_, 0.65f)).x, 900);
}

}  // namespace
}  // namespace platform::testing
