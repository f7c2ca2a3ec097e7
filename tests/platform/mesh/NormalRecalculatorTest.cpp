#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "platform/mesh/Icosphere.h"
#include "platform/mesh/NormalRecalculator.h"

using namespace platform;

namespace {

// The definition, one triangle at a time.
std::vector<Vec3> areaWeightedNormals(const MeshData& mesh) {
  std::vector<Vec3> sums(mesh.vertexCount());
  for (size_t t = 0; t + 3 <= mesh.indices.size(); t += 3) {
    const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    if (a >= sums.size() || b >= sums.size() || c >= sums.size()) continue;
    const Vec3 n = cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    sums[a] += n;
    sums[b] += n;
    sums[c] += n;
  }
  for (Vec3& s : sums) s = s.sqrLength() > 0 ? s / s.length() : Vec3{};
  return sums;
}

// A rows x columns sheet in the xz plane, lifted into a bump: open edges, corners, and a regular
// interior where every inner vertex has six triangles.
MeshData sheet(int rows, int columns) {
  MeshData mesh;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const float x = float(c) / float(columns - 1) - 0.5f, z = float(r) / float(rows - 1) - 0.5f;
      mesh.positions.push_back({x, 0.3f * std::cos(3 * x) * std::cos(2 * z), z});
    }
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < columns; ++c) {
      const uint32_t a = uint32_t(r * columns + c), b = a + 1, d = a + uint32_t(columns), e = d + 1;
      mesh.indices.insert(mesh.indices.end(), {a, d, b, b, d, e});
    }
  return mesh;
}

MeshData jitteredSphere(int level, unsigned seed) {
  MeshData mesh = makeIcosphere(level, 0.5f);
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> jitter(-0.01f, 0.01f);
  for (Vec3& p : mesh.positions) p += Vec3{jitter(random), jitter(random), jitter(random)};
  return mesh;
}

void expectUnitNormalsLike(const MeshData& mesh, const std::vector<Vec3>& expected, const std::string& name) {
  ASSERT_EQ(mesh.normals.size(), expected.size()) << name;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == Vec3{}) continue;
    EXPECT_LT((mesh.normals[i] - expected[i]).length(), 1e-6f) << name << " vertex " << i;
  }
}

TEST(NormalRecalculator, MatchesTheAreaWeightedSumOnAssortedMeshes) {
  struct Case {
    std::string name;
    MeshData mesh;
  };
  std::vector<Case> cases;
  cases.push_back({"sphere level 0", makeIcosphere(0, 1.0f)});
  cases.push_back({"jittered sphere level 3", jitteredSphere(3, 7)});
  cases.push_back({"sheet 7x9 (63 vertices)", sheet(7, 9)});
  cases.push_back({"sheet 2x3", sheet(2, 3)});
  {
    // One triangle flipped against its neighbours: its normal counts with its own winding.
    MeshData flipped = sheet(6, 6);
    std::swap(flipped.indices[31], flipped.indices[32]);
    cases.push_back({"sheet with a flipped triangle", flipped});
  }
  for (Case& c : cases) {
    NormalRecalculator normals;
    normals.recalculate(c.mesh);
    expectUnitNormalsLike(c.mesh, areaWeightedNormals(c.mesh), c.name);
  }
}

TEST(NormalRecalculator, GroupsCoverEveryTriangleOnce) {
  const MeshData mesh = makeIcosphere(4, 1.0f);
  NormalRecalculator normals;
  normals.prepare(mesh);
  const NormalPlan& plan = normals.plan();
  EXPECT_EQ(plan.fanCount() * NormalPlan::kFanSize + plan.pairCount() * 2 + plan.singleCount(), mesh.triangleCount());
  // The grouping is what makes it fast: nearly all of a sphere goes into fans.
  EXPECT_GT(plan.fanCount() * NormalPlan::kFanSize, mesh.triangleCount() * 9 / 10);
}

TEST(NormalRecalculator, BadTrianglesAreLeftOutAndTheRestStillGetNormals) {
  MeshData mesh = sheet(4, 4);
  const std::vector<Vec3> expected = areaWeightedNormals(mesh);
  mesh.indices.insert(mesh.indices.end(), {0, 1, 99});  // past the last vertex
  mesh.indices.insert(mesh.indices.end(), {5, 5, 6});   // names a vertex twice
  mesh.indices.push_back(2);                            // a stray index that makes no triangle
  NormalRecalculator normals;
  normals.recalculate(mesh);
  EXPECT_EQ(normals.outOfRangeTriangles(), 1u);
  expectUnitNormalsLike(mesh, expected, "sheet with bad triangles");
}

TEST(NormalRecalculator, AVertexWithoutAreaKeepsItsNormal) {
  MeshData mesh = sheet(3, 3);
  mesh.positions.push_back({5, 5, 5});  // used by no triangle
  mesh.normals.assign(mesh.vertexCount(), Vec3{0, 0, 1});
  // Collapse the triangles around corner 0 (a, d, b = 0, 3, 1) to zero area.
  mesh.positions[0] = mesh.positions[1];
  NormalRecalculator normals;
  normals.recalculate(mesh);
  EXPECT_EQ(mesh.normals.back(), (Vec3{0, 0, 1}));
  EXPECT_EQ(mesh.normals[0], (Vec3{0, 0, 1}));
  for (size_t i = 1; i + 1 < mesh.vertexCount(); ++i) EXPECT_NEAR(mesh.normals[i].length(), 1.0f, 1e-6f) << i;
}

TEST(NormalRecalculator, FollowsTheMeshAcrossFramesAndANewTriangleList) {
  MeshData mesh = jitteredSphere(2, 3);
  NormalRecalculator normals;
  normals.recalculate(mesh);
  // The sums are cleared between frames: a second frame on moved positions is exact too.
  for (Vec3& p : mesh.positions) p = p * 2.0f + Vec3{0.1f, 0, 0};
  normals.recalculate(mesh);
  expectUnitNormalsLike(mesh, areaWeightedNormals(mesh), "second frame");
  // A different triangle list is planned afresh.
  MeshData other = sheet(5, 5);
  normals.recalculate(other);
  expectUnitNormalsLike(other, areaWeightedNormals(other), "new mesh");
  const uint64_t version = other.version;
  other.indices = std::vector<uint32_t>(other.indices.begin(), other.indices.begin() + 12);
  normals.recalculate(other);
  expectUnitNormalsLike(other, areaWeightedNormals(other), "shorter triangle list");
  EXPECT_GT(other.version, version);
}

TEST(NormalRecalculator, WriteNormalsRefusesAMeshItWasNotPreparedFor) {
  MeshData mesh = sheet(3, 3);
  NormalRecalculator normals;
  normals.prepare(mesh);
  mesh.positions.push_back({1, 1, 1});
  EXPECT_FALSE(normals.writeNormals(mesh));
}

}  // namespace
