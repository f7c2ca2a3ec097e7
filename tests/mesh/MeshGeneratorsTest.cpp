/*
 * Checks the meshes that the shape generators return: winding against normals, overall size,
 * updating a tube in place and adding a blend shape. One shared helper does the winding check,
 * both for fresh meshes and for a tube whose path has moved. The expected sizes and offsets follow
 * by hand from the shape parameters passed in.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/mesh/BlendShapes.h"
#include "platform/mesh/Bowl.h"
#include "platform/mesh/MeshNormals.h"
#include "platform/mesh/RoundedQuad.h"
#include "platform/mesh/Tube.h"
#include "platform/mesh/UvSphere.h"

namespace platform {
namespace {

// Every non-degenerate triangle must face the way its vertices' normals point: that is what
// makes back-face culling keep the outside.
void expectFrontFacesAgreeWithNormals(const MeshData& m, const char* name) {
  // A failed ASSERT leaves only this helper, so the calling test goes on to its next mesh.
  ASSERT_EQ(m.normals.size(), m.positions.size()) << name;
  ASSERT_EQ(m.uvs.size(), m.positions.size()) << name;
  ASSERT_EQ(m.indices.size() % 3, 0u) << name;
  int disagreeing = 0, checked = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    ASSERT_LT(std::max({a, b, c}), m.positions.size()) << name;
    const Vec3 face = triangleNormal(m.positions[a], m.positions[b], m.positions[c]);
    // A triangle with next to no area has no direction to compare, and a dot product of 0 would be
    // counted as disagreeing.
    if (face.length() < 1e-7f) continue;
    ++checked;
    const Vec3 vertexNormals = m.normals[a] + m.normals[b] + m.normals[c];
    if (dot(face, vertexNormals) <= 0) ++disagreeing;
  }
  // Keeps a mesh with no usable triangles from passing because nothing was compared.
  EXPECT_GT(checked, 0) << name;
  EXPECT_EQ(disagreeing, 0) << name << ": " << disagreeing << " of " << checked << " triangles face inwards";
}

TEST(MeshGenerators, FrontFacesPointOutwards) {
  const Vec3 path[] = {{0, 0, 0}, {0, 1, 0}, {0.5f, 1.5f, 0.2f}, {1.5f, 1.6f, 0.4f}};
  const float radii[] = {0.2f, 0.15f, 0.1f, 0.05f};
  const struct {
    const char* name;
    MeshData mesh;
  } cases[] = {
      {"uv sphere", makeUvSphere({0.5f, 24, 12})},
      {"tube", makeTube(path, {0.1f, 10, true})},
      {"tapered open tube", makeTube(path, {0.1f, 7, false}, radii)},
      {"bowl", makeBowl({})},
      {"rounded quad", makeRoundedQuad({2, 1, 0.3f, 5})},
  };
  for (const auto& c : cases) expectFrontFacesAgreeWithNormals(c.mesh, c.name);
}

TEST(MeshGenerators, RoundedQuadFacesTheDefaultCameraAndFitsItsSize) {
  MeshData quad = makeRoundedQuad({2, 1, 0.3f, 5});
  for (const Vec3& n : quad.normals) EXPECT_EQ(n, (Vec3{0, 0, -1}));
  float maxX = 0, maxY = 0;
  for (const Vec3& p : quad.positions) maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
  // The quad is centred on the origin, so a width of 2 reaches x = 1 and a height of 1 reaches y =
  // 0.5.
  EXPECT_NEAR(maxX, 1.0f, 1e-5f);
  EXPECT_NEAR(maxY, 0.5f, 1e-5f);
}

TEST(MeshGenerators, BowlIsOpenAtTheTopAndAsDeepAsAsked) {
  MeshData bowl = makeBowl({1.0f, 0.6f, 0.06f, 32, 10, 6});
  // maxY starts below the bowl's lowest point, -0.6, so that its final value comes from a vertex.
  float minY = 0, maxY = -1, maxR = 0;
  for (const Vec3& p : bowl.positions) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    maxR = std::max(maxR, std::sqrt(p.x * p.x + p.z * p.z));
  }
  EXPECT_NEAR(minY, -0.6f, 1e-4f);
  EXPECT_NEAR(maxY, 0.03f, 1e-3f);  // the lip's top
  EXPECT_NEAR(maxR, 1.0f, 1e-4f);
}

TEST(MeshGenerators, UpdatedTubeFollowsTheNewPathInPlace) {
  std::vector<Vec3> path{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  const TubeShape shape{0.1f, 8, true};
  MeshData tube = makeTube(path, shape);
  const Vec3* storage = tube.positions.data();
  const uint64_t version = tube.version;
  for (Vec3& p : path) p.y += 3;
  ASSERT_TRUE(updateTube(tube, path, shape));
  EXPECT_EQ(tube.positions.data(), storage) << "the vertex array must be reused";
  EXPECT_GT(tube.version, version);
  // The whole path now lies at y = 3, so the surface stays within the radius of 0.1, plus a little
  // for rounding.
  for (const Vec3& p : tube.positions) EXPECT_NEAR(p.y, 3, 0.1001f);
  expectFrontFacesAgreeWithNormals(tube, "moved tube");
  // The tube was built for three path points, so an update with two must be refused.
  const Vec3 tooShort[] = {{0, 0, 0}, {1, 0, 0}};
  EXPECT_FALSE(updateTube(tube, tooShort, shape));
}

TEST(MeshGenerators, BlendShapeFromAFunctionStoresOffsetsAndBentNormals) {
  MeshData sphere = makeUvSphere({1, 16, 8});
  const int squash = addBlendShape(sphere, "Squash", [](Vec3 p, Vec3, Vec2) { return Vec3{0, -p.y * 0.5f, 0}; });
  ASSERT_EQ(squash, 0);
  EXPECT_EQ(sphere.blendShapeIndex("Squash"), 0);
  const BlendShape& shape = sphere.blendShapes[0];
  ASSERT_EQ(shape.deltaPositions.size(), sphere.positions.size());
  ASSERT_EQ(shape.deltaNormals.size(), sphere.positions.size());
  // The top pole moves down by half the radius; the flattened top's normals turn upwards.
  EXPECT_NEAR(shape.deltaPositions[0].y, -0.5f, 1e-5f);
  // With 17 vertices to a ring of 16 segments, index 36 is on ring 2 of 8, 45 degrees from the
  // pole. The normal's y is about 0.71 there, and about 0.89 once the sphere is flattened to half
  // its height, a rise of about 0.19.
  const size_t upperVertex = 2 * 17 + 2;  // a ring between the pole and the equator
  EXPECT_GT(shape.deltaNormals[upperVertex].y, 0.1f);
  // Same name again replaces instead of adding.
  EXPECT_EQ(addBlendShape(sphere, "Squash", [](Vec3, Vec3, Vec2) { return Vec3{}; }), 0);
  EXPECT_EQ(sphere.blendShapes.size(), 1u);
}

}  // namespace
}  // namespace platform
