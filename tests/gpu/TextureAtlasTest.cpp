// Atlas pages start with the rows their first pictures need and double as pictures arrive; a page
// that grows keeps every picture it held, at every level, in the same place.

#include "RenderFixture.h"
#include "platform/gpu/TextureAtlas.h"

namespace platform::testing {
namespace {

// Each pixel its own colour, so a picture copied to the wrong place or level cannot match.
Image numbered(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 13), static_cast<uint8_t>(x + y), 255});
  return image;
}

// One level of a GL texture, the given rectangle of it (in that level's pixels), as read back.
Image readLevel(GLuint texture, int level, int x, int y, int width, int height) {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
  Image out(width, height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.bytes());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glDeleteFramebuffers(1, &fbo);
  return out;
}

bool samePixels(const Image& a, const Image& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.bytes(), a.bytes() + static_cast<size_t>(a.width()) * static_cast<size_t>(a.height()) * 4, b.bytes());
}

class TextureAtlasPages : public RenderTest {};

TEST_F(TextureAtlasPages, APageGrowsAsItsPicturesNeedAndKeepsEachPictureAtEveryLevel) {
  TextureAtlas atlas;
  const Image small = numbered(40, 24);
  const TextureAtlas::Placement placed = atlas.add(small);
  ASSERT_EQ(atlas.pageCount(), 1u);
  EXPECT_EQ(atlas.pageRows(0), TextureAtlas::kFirstRows) << "a few small pictures take the smallest page";

  // The picture's block, gutter included, at each level, before the page grows.
  constexpr int kLevels = TextureAtlas::kMipLevels;
  const int blockX = placed.x - TextureAtlas::kGutter, blockY = placed.y - TextureAtlas::kGutter;
  auto block = [&](int level) {
    return readLevel(atlas.pageTexture(0), level, blockX >> level, blockY >> level, 56 >> level, 40 >> level);
  };
  std::vector<Image> before;
  for (int level = 0; level <= kLevels; ++level) before.push_back(block(level));
  EXPECT_TRUE(samePixels(readLevel(atlas.pageTexture(0), 0, placed.x, placed.y, 40, 24), small));

  struct Step {
    const char* what;
    int width, height;
    int rows;  // of page 0 afterwards
  };
  const Step steps[] = {
      {"a tall picture beside it doubles the page twice", 300, 400, 512},
      {"a wide one on the same shelf grows it to a square", 500, 500, 1024},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    atlas.add(numbered(step.width, step.height));
    ASSERT_EQ(atlas.pageCount(), 1u);
    EXPECT_EQ(atlas.pageRows(0), step.rows);
    for (int level = 0; level <= kLevels; ++level)
      EXPECT_TRUE(samePixels(block(level), before[static_cast<size_t>(level)])) << "level " << level;
    const DrawRect region = atlas.region(placed.page, placed.x, placed.y, 40, 24);
    EXPECT_FLOAT_EQ(region.y * static_cast<float>(step.rows), static_cast<float>(placed.y)) << "coordinates follow the rows";
  }

  atlas.add(numbered(500, 500));
  ASSERT_EQ(atlas.pageCount(), 2u) << "a square page that is full starts another";
  EXPECT_EQ(atlas.pageRows(1), 1024) << "a new page starts with the rows its first picture needs";
  EXPECT_EQ(gl::errorCount(), errorsBefore_);
}

}  // namespace
}  // namespace platform::testing
