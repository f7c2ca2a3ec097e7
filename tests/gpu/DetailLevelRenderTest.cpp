/*
 * Checks that a mesh's size on screen decides how many of its triangles are drawn. The first test
 * needs no device: it holds the pixels-per-unit figure against values worked out by hand. The
 * second draws a ball near and far, reads the triangle count from the stats of the frame just
 * drawn, and compares the far picture with an exact disc. The same ball with a blend shape must
 * then keep full detail.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "platform/gpu/ScreenScale.h"
#include "platform/mesh/BlendShapes.h"
#include "platform/mesh/Icosphere.h"

namespace platform::testing {
namespace {

// The nearest point is that of a sphere around the box, and the largest axis scale counts. Ten
// ahead at 720 pixels gives 360 * 2.414 / (10 - 1.732), about 105; twice the scale at twice the
// distance gives the same.
TEST(ScreenScale, PixelsPerUnitAtTheNearestPointForBothProjections) {
  const float cot22 = 1.0f / std::tan(22.5f * kDeg2Rad);
  const Vec3 lo{-1, -1, -1}, hi{1, 1, 1};  // radius sqrt(3)
  const float r = std::sqrt(3.0f);
  const struct {
    const char* name;
    Mat4 projection, world;
    float expected;
  } cases[] = {
      {"perspective, 10 ahead", Mat4::perspective(45, 1, 0.1f, 100), Mat4::translation({0, 0, 10}), 360 * cot22 / (10 - r)},
      {"perspective, scaled 2", Mat4::perspective(45, 1, 0.1f, 100), Mat4::trs({0, 0, 20}, Quat::identity(), {2, 1, 1}),
       2 * 360 * cot22 / (20 - 2 * r)},
      {"orthographic, half height 4", Mat4::orthographic(4, 1, -50, 50), Mat4::translation({0, 0, 30}), 360.0f / 4},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(pixelsPerMeshUnit(c.projection, Mat4::identity(), c.world, lo, hi, 720), c.expected,
                c.expected * 1e-4f)
        << c.name;
  EXPECT_GT(pixelsPerMeshUnit(Mat4::perspective(45, 1, 0.1f, 100), Mat4::identity(), Mat4::translation({0, 0, 1}),
                              lo, hi, 720),
            1e5f)
      << "a mesh around the eye gets full detail";
}

// A 20,480-triangle ball: every triangle near the eye, a coarser level far away, whose outline
// still lies within a pixel and a half of the true sphere's.
TEST_F(RenderTest, BigMeshesDrawCoarserLevelsWhenSmallOnScreenButNotThoseWithBlendShapes) {
  MeshData ball = makeIcosphere(5, 1.0f);
  MeshItem item;
  item.mesh = &ball;
  item.material.shading = ShadingKind::Unlit;
  item.material.color = {1, 1, 1, 1};
  pass().camera.projection = Mat4::perspective(45, 1, 0.1f, 100);
  pass().meshes.push_back(item);

  auto drawAt = [&](float distance, size_t& triangles) {
    pass().meshes[0].world = Mat4::translation({0, 0, distance});
    Image image = draw();
    triangles = device().lastFrameStats().meshTriangles;
    return image;
  };
  size_t nearTriangles = 0, farTriangles = 0;
  drawAt(1.6f, nearTriangles);
  Image far = drawAt(6.0f, farTriangles);
  EXPECT_EQ(nearTriangles, ball.triangleCount());
  EXPECT_LT(farTriangles, ball.triangleCount() / 3);

  // The coarse ball against the exact disc a sphere of radius 1 at distance 6 projects to.
  int lit = 0, expectedLit = 0, wrong = 0;
  // Sight lines that touch the sphere leave the axis at an angle of sine 1/6, so of tangent
  // 1/sqrt(35). That makes about 26.1 pixels; a plain 1/6 would give 25.8.
  const float radiusPixels = 64.0f / std::tan(22.5f * kDeg2Rad) / std::sqrt(36.0f - 1.0f);
  for (int y = 0; y < kTargetSize; ++y)
    for (int x = 0; x < kTargetSize; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 64, dy = static_cast<float>(y) + 0.5f - 64;
      const float d = std::sqrt(dx * dx + dy * dy);
      const bool on = far.pixel(x, y).r > 128;
      lit += on;
      // Pixels within 1.5 of the outline count as neither right nor wrong, which leaves room for
      // the coarse ball's flat edges.
      if (d < radiusPixels - 1.5f) expectedLit++, wrong += !on;
      if (d > radiusPixels + 1.5f) wrong += on;
    }
  EXPECT_GT(lit, expectedLit);
  EXPECT_EQ(wrong, 0) << "pixels off the ball's outline by more than 1.5 px";
  device().releaseMesh(&ball);

  // With a blend shape (spikes, say) the same ball keeps every triangle even far away.
  MeshData spiky = makeIcosphere(5, 1.0f);
  // The item sets no blend weights, so the shape's presence alone must keep the full count.
  addBlendShape(spiky, "Spikes", [](Vec3 p, Vec3, Vec2) { return p * (p.y > 0.95f ? 0.5f : 0.0f); });
  pass().meshes[0].mesh = &spiky;
  size_t spikyTriangles = 0;
  drawAt(6.0f, spikyTriangles);
  EXPECT_EQ(spikyTriangles, spiky.triangleCount());
  device().releaseMesh(&spiky);
}

}  // namespace
}  // namespace platform::testing
