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
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  TextureLibrary& library() { return offscreenRenderer().device.textures(); }

  std::filesystem::path dir_;
  SpriteRef card_;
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

}  // namespace
}  // namespace platform::testing
