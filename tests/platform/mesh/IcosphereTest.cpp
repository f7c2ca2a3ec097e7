/*
 * Builds spheres from a subdivided icosahedron and checks them as plain data, with no world or
 * renderer. The tests go from the number of vertices and triangles to how the triangles join, and
 * then to where the vertices lie and which way the surface faces.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/mesh/Icosphere.h"

using namespace platform;

namespace {

TEST(Icosphere, VertexAndTriangleCountsPerLevel) {
  struct Case {
    int level;
    size_t vertices, triangles;
  };
  // Each level splits a triangle into four, giving 20 · 4^n triangles and 10 · 4^n + 2 shared
  // vertices: at level 4, 5120 and 2562.
  const Case cases[] = {{0, 12, 20}, {1, 42, 80}, {4, 2562, 5120}, {5, 10242, 20480}, {6, 40962, 81920}};
  for (const Case& c : cases) {
    const MeshData mesh = makeIcosphere(c.level, 1.0f);
    EXPECT_EQ(mesh.vertexCount(), c.vertices) << "level " << c.level;
    EXPECT_EQ(mesh.triangleCount(), c.triangles) << "level " << c.level;
    EXPECT_EQ(icosphereVertexCount(c.level), c.vertices);
    EXPECT_EQ(mesh.normals.size(), c.vertices);
    EXPECT_EQ(mesh.uvs.size(), c.vertices);
  }
}

TEST(Icosphere, LevelsOutsideTheSupportedRangeAreClamped) {
  // A level below zero gives the plain icosahedron with its 12 vertices.
  EXPECT_EQ(makeIcosphere(-3, 1.0f).vertexCount(), 12u);
}

// Shared vertices: every edge belongs to exactly two triangles that run it in opposite
// directions, so the surface is closed and consistently wound.
TEST(Icosphere, IsAClosedConsistentlyWoundSurface) {
  const MeshData mesh = makeIcosphere(3, 1.0f);
  std::map<std::pair<uint32_t, uint32_t>, int> directedEdges;
  for (size_t t = 0; t < mesh.triangleCount(); ++t)
    for (int k = 0; k < 3; ++k) ++directedEdges[{mesh.indices[3 * t + k], mesh.indices[3 * t + (k + 1) % 3]}];
  for (const auto& [edge, count] : directedEdges) {
    // A count of 2 would mean two triangles running the edge the same way, so one of them is wound
    // backwards.
    EXPECT_EQ(count, 1) << edge.first << "->" << edge.second;
    EXPECT_EQ(directedEdges.count({edge.second, edge.first}), 1u) << edge.first << "->" << edge.second;
  }
}

TEST(Icosphere, VerticesLieOnTheSphereWithOutwardTrianglesAndRadialNormals) {
  // A radius other than 1 shows up positions left unscaled, or normals that were scaled along with
  // them.
  const float radius = 0.75f;
  const MeshData mesh = makeIcosphere(4, radius);
  for (size_t i = 0; i < mesh.vertexCount(); ++i) {
    EXPECT_NEAR(mesh.positions[i].length(), radius, 1e-5f);
    EXPECT_NEAR(dot(mesh.normals[i], mesh.positions[i] / radius), 1.0f, 1e-5f);
    EXPECT_GE(mesh.uvs[i].x, 0.0f);
    EXPECT_LE(mesh.uvs[i].x, 1.0f);
    EXPECT_GE(mesh.uvs[i].y, 0.0f);
    EXPECT_LE(mesh.uvs[i].y, 1.0f);
  }
  for (size_t t = 0; t < mesh.triangleCount(); ++t) {
    const Vec3 a = mesh.positions[mesh.indices[3 * t]], b = mesh.positions[mesh.indices[3 * t + 1]],
               c = mesh.positions[mesh.indices[3 * t + 2]];
    // The sum of the corners points from the sphere's centre out through the triangle, so a
    // positive product means that its winding faces outward.
    EXPECT_GT(dot(cross(b - a, c - a), a + b + c), 0.0f) << "triangle " << t;
  }
}

}  // namespace
