// The lab's meshes that stand in for parts of its pictures.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/graphics/Sprite.h"
#include "platform/gpu/SvgRasterizer.h"
#include "platform/mesh/MeshLibrary.h"

using namespace platform;

namespace {

// A mesh drawn in place of a picture with a clear middle must reach every pixel the picture
// paints: the art script may move a stroke, and what falls outside would silently vanish.
TEST(LabPictureCovers, ReachEveryPaintedPixelOfTheirPictureAndLittleMore) {
  const struct {
    const char* mesh;
    const char* sprite;
    double mostOfTheCanvas;  // a cover near the whole canvas saves nothing
  } cases[] = {{"LabBowlBack", "lab_bowl_back", 0.85}, {"LabBowlFront", "lab_bowl_front", 0.5}, {"LabShelf", "lab_shelf", 0.8}};
  for (const auto& c : cases) {
    std::string error;
    const SharedMesh cover = MeshLibrary::find(c.mesh, error);
    ASSERT_NE(cover, nullptr) << error;
    const SpriteRef sprite = SpriteLibrary::find(c.sprite, error);
    ASSERT_NE(sprite, nullptr) << error;
    int width = 0, height = 0;
    ASSERT_TRUE(SvgRasterizer::intrinsicSize(sprite->path, width, height)) << c.sprite;
    RenderStatus status;
    const Image picture = SvgRasterizer::rasterize(sprite->path, width, height, status);
    ASSERT_TRUE(status.ok) << status.message;

    // The cover is quads of four vertices each, lying over the picture where their UVs say.
    std::vector<bool> inside(static_cast<size_t>(width * height), false);
    long coveredPixels = 0;
    for (size_t q = 0; q + 3 < cover->uvs.size(); q += 4) {
      const Vec2 a = cover->uvs[q], d = cover->uvs[q + 3];
      const int x0 = static_cast<int>(std::lround(a.x * width)), x1 = static_cast<int>(std::lround(d.x * width));
      const int y0 = static_cast<int>(std::lround((1 - a.y) * height)), y1 = static_cast<int>(std::lround((1 - d.y) * height));
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          coveredPixels += !inside[static_cast<size_t>(y * width + x)];
          inside[static_cast<size_t>(y * width + x)] = true;
        }
    }
    int missed = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (picture.pixel(x, y).a > 0 && !inside[static_cast<size_t>(y * width + x)] && missed++ < 5)
          ADD_FAILURE() << c.mesh << " leaves out the painted pixel " << x << "," << y << " of " << c.sprite;
    EXPECT_EQ(missed, 0) << c.mesh;
    EXPECT_LT(static_cast<double>(coveredPixels), c.mostOfTheCanvas * width * height) << c.mesh;
    // Placed as the sprite is: 100 of the picture's pixels to the unit, about its middle.
    for (size_t v = 0; v < cover->positions.size(); ++v) {
      EXPECT_NEAR(cover->positions[v].x, (cover->uvs[v].x - 0.5f) * static_cast<float>(width) / 100, 1e-4f);
      EXPECT_NEAR(cover->positions[v].y, (cover->uvs[v].y - 0.5f) * static_cast<float>(height) / 100, 1e-4f);
    }
  }
}

}  // namespace
