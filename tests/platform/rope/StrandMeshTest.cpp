// The strand mesh: wound outwards, rings round their centres without twisting, and refused when
// the points do not fit.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/rope/StrandMesh.h"

using namespace platform;

namespace {

// Lays strands through short lists of points and checks the geometry that comes out.
// StrandMesh::make fixes the number of rings and sides, and shape then fills in the mesh for
// points that match those numbers. Vertex k of ring r is at r * sides + k, and the centres of the
// two caps are found through capVertex.
MeshData strandThrough(const std::vector<Vec3>& points, int sides, float radius) {
  MeshData mesh = StrandMesh::make(points.size(), sides);
  EXPECT_TRUE(StrandMesh::shape(mesh, points, sides, radius));
  return mesh;
}

TEST(StrandMesh, EveryTriangleFacesOutwards) {
  // The paths run along y, x and z, one of them with bends, so the rings are tried in quite
  // different directions.
  const std::vector<std::vector<Vec3>> paths = {
      {{0, 0, 0}, {0, -1, 0}, {0, -2, 0}},
      {{0, 0, 0}, {1, 0, 0}, {2, 0.5f, 0}, {2.5f, 1.5f, 0.5f}},
      {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}},
  };
  for (const auto& path : paths) {
    const MeshData mesh = strandThrough(path, 7, 0.2f);
    int inward = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
      const Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                 c = mesh.positions[mesh.indices[t + 2]];
      const Vec3 face = cross(b - a, c - a);
      const Vec3 normals = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] + mesh.normals[mesh.indices[t + 2]];
      // The cross product follows the winding, so a positive dot product means that winding and
      // normals agree. Triangles with almost no area are passed over, as their direction is mere
      // rounding.
      if (face.length() > 1e-9f && dot(face, normals) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << path.size() << " points";
  }
}

TEST(StrandMesh, RingsSitRoundTheirPointsAtTheRadius) {
  const std::vector<Vec3> path = {{0, 0, 0}, {0, -1, 0}, {1, -2, 0}, {2, -2, 1}};
  const MeshData mesh = strandThrough(path, 6, 0.3f);
  for (size_t r = 0; r < path.size(); ++r)
    for (size_t k = 0; k < 6; ++k) EXPECT_NEAR((mesh.positions[r * 6 + k] - path[r]).length(), 0.3f, 1e-5f);
  // The flag picks the cap: false for the first point, true for the last.
  EXPECT_EQ(mesh.positions[StrandMesh::capVertex(path.size(), 6, false)], path.front());
  EXPECT_EQ(mesh.positions[StrandMesh::capVertex(path.size(), 6, true)], path.back());
}

TEST(StrandMesh, AStraightStrandDoesNotTwist) {
  const std::vector<Vec3> path = {{0, 0, 0}, {0, -1, 0}, {0, -2, 0}, {0, -3, 0}};
  const MeshData mesh = strandThrough(path, 5, 0.1f);
  // The first vertex of each ring must keep the normal of ring 0, since any twist would turn it.
  for (size_t r = 1; r < path.size(); ++r)
    EXPECT_LT((mesh.normals[r * 5] - mesh.normals[0]).length(), 1e-5f) << "ring " << r;
}

TEST(StrandMesh, PointsThatDoNotFitTheMeshLeaveItAlone) {
  MeshData mesh = StrandMesh::make(4, 6);
  const uint64_t version = mesh.version;
  const std::vector<Vec3> three = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
  EXPECT_FALSE(StrandMesh::shape(mesh, three, 6, 0.1f));
  const std::vector<Vec3> four = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}};
  // Each call breaks one thing: three points for four rings, five sides for six, then two radii
  // for four points.
  EXPECT_FALSE(StrandMesh::shape(mesh, four, 5, 0.1f));
  const float twoRadii[] = {0.1f, 0.2f};
  EXPECT_FALSE(StrandMesh::shape(mesh, four, 6, 0.1f, twoRadii));
  EXPECT_EQ(mesh.version, version);
}

}  // namespace
