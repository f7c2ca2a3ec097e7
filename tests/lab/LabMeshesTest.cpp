// The lab's meshes that stand in for the canvases of its pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/graphics/Sprite.h"
#include "platform/gpu/SvgRasterizer.h"
#include "platform/mesh/MeshLibrary.h"

using namespace platform;

namespace {

// The picture's pixels under the mesh's quads (four vertices each, lying where their UVs say);
// counts a pixel a second quad covers again in `overlaps`.
std::vector<bool> pixelsUnder(const MeshData& cover, int width, int height, int& overlaps) {
  std::vector<bool> under(static_cast<size_t>(width * height), false);
  for (size_t q = 0; q + 3 < cover.uvs.size(); q += 4) {
    const Vec2 a = cover.uvs[q], d = cover.uvs[q + 3];
    const int x0 = static_cast<int>(std::lround(a.x * width)), x1 = static_cast<int>(std::lround(d.x * width));
    const int y0 = static_cast<int>(std::lround((1 - a.y) * height)), y1 = static_cast<int>(std::lround((1 - d.y) * height));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        overlaps += under[static_cast<size_t>(y * width + x)];
        under[static_cast<size_t>(y * width + x)] = true;
      }
  }
  return under;
}

// Meshes drawn in place of a picture's canvas must reach every pixel it paints (the art script
// may move a shape, and what falls outside would silently vanish), each once (twice would blend
// twice), and the one drawn without blending only where the picture hides what is behind it.
TEST(LabPictureCovers, ReachEveryPaintedPixelOnceAndBlendOnlyWhereThePictureIsSeeThrough) {
  const struct {
    const char* sprite;
    std::vector<const char*> meshes;
    const char* opaque;      // of the meshes, the one drawn without blending, if any
    double mostOfTheCanvas;  // covers near the whole canvas would save nothing
  } cases[] = {{"lab_bowl_back", {"LabBowlBack"}, nullptr, 0.85},
               {"lab_bowl_front", {"LabBowlFront"}, nullptr, 0.5},
               {"lab_shelf", {"LabShelf"}, nullptr, 0.8},
               {"lab_window", {"LabWindow", "LabWindowEdge"}, "LabWindow", 1.0}};
  for (const auto& c : cases) {
    std::string error;
    const SpriteRef sprite = SpriteLibrary::find(c.sprite, error);
    ASSERT_NE(sprite, nullptr) << error;
    int width = 0, height = 0;
    ASSERT_TRUE(SvgRasterizer::intrinsicSize(sprite->path, width, height)) << c.sprite;
    RenderStatus status;
    const Image picture = SvgRasterizer::rasterize(sprite->path, width, height, status);
    ASSERT_TRUE(status.ok) << status.message;
    auto painted = [&](int x, int y) { return picture.pixel(x, y).a > 0; };

    std::vector<int> timesCovered(static_cast<size_t>(width * height), 0);
    long coveredPixels = 0;
    for (const char* name : c.meshes) {
      const SharedMesh cover = MeshLibrary::find(name, error);
      ASSERT_NE(cover, nullptr) << error;
      int overlaps = 0;
      const std::vector<bool> under = pixelsUnder(*cover, width, height, overlaps);
      EXPECT_EQ(overlaps, 0) << name << " covers pixels twice";
      int seeThrough = 0;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          if (!under[static_cast<size_t>(y * width + x)]) continue;
          ++coveredPixels;
          ++timesCovered[static_cast<size_t>(y * width + x)];
          // Filtering reads the texels around a pixel too.
          if (c.opaque && std::string(name) == c.opaque)
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx) {
                const int px = std::clamp(x + dx, 0, width - 1), py = std::clamp(y + dy, 0, height - 1);
                if (picture.pixel(px, py).a < 255 && seeThrough++ < 3)
                  ADD_FAILURE() << name << " is drawn without blending over the see-through pixel " << px << "," << py;
              }
        }
      // Placed as the sprite is: 100 of the picture's pixels to the unit, about its middle.
      for (size_t v = 0; v < cover->positions.size(); ++v) {
        EXPECT_NEAR(cover->positions[v].x, (cover->uvs[v].x - 0.5f) * static_cast<float>(width) / 100, 1e-4f) << name;
        EXPECT_NEAR(cover->positions[v].y, (cover->uvs[v].y - 0.5f) * static_cast<float>(height) / 100, 1e-4f) << name;
      }
    }
    int missed = 0, twice = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int times = timesCovered[static_cast<size_t>(y * width + x)];
        twice += times > 1;
        if (painted(x, y) && times == 0 && missed++ < 3)
          ADD_FAILURE() << c.sprite << ": the painted pixel " << x << "," << y << " is left out";
      }
    EXPECT_EQ(missed, 0) << c.sprite;
    EXPECT_EQ(twice, 0) << c.sprite << ": its meshes overlap";
    EXPECT_LE(static_cast<double>(coveredPixels), c.mostOfTheCanvas * width * height) << c.sprite;
  }
}

}  // namespace
