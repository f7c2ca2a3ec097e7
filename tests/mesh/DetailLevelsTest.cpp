/*
 * Checks the detail levels built from a mesh, on two spheres, an open bowl and a few tiny or
 * malformed index lists. The helpers weld vertices that share a position and count directed edges
 * between the welded places, and from those counts the tests recognise holes and folds. Level 0
 * must repeat the input indices, and simpler levels are compared with the input mesh. Levels go on
 * indexing the input's own vertices, so one welding serves all levels of a mesh.
 */
#include "platform/mesh/DetailLevels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "platform/mesh/Bowl.h"
#include "platform/mesh/Icosphere.h"
#include "platform/mesh/MeshNormals.h"
#include "platform/mesh/UvSphere.h"

namespace platform {
namespace {

// Vertices at one place count as one, so a texture seam is not mistaken for a gap.
struct Welded {
  // Maps each vertex to the lowest vertex index at exactly the same position: if vertices 4 and 9
  // coincide, both get 4.
  std::vector<uint32_t> id;
  explicit Welded(const std::vector<Vec3>& positions) : id(positions.size()) {
    std::map<std::tuple<float, float, float>, uint32_t> first;
    for (uint32_t v = 0; v < positions.size(); ++v)
      id[v] = first.try_emplace({positions[v].x, positions[v].y, positions[v].z}, v).first->second;
  }
};

// How often each directed edge (by welded place) is used. A closed surface wound one way uses
// every directed edge once and its reverse once.
std::map<std::pair<uint32_t, uint32_t>, int> directedEdges(const std::vector<uint32_t>& indices, const Welded& w) {
  std::map<std::pair<uint32_t, uint32_t>, int> uses;
  for (size_t t = 0; t < indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) ++uses[{w.id[indices[t + e]], w.id[indices[t + (e + 1) % 3]]}];
  return uses;
}

// Edges that only one triangle uses (by welded place), as unordered pairs.
std::set<std::pair<uint32_t, uint32_t>> openEdges(const std::vector<uint32_t>& indices, const Welded& w) {
  std::set<std::pair<uint32_t, uint32_t>> open;
  const auto uses = directedEdges(indices, w);
  // An edge is open when no triangle runs along it the other way. Edge (7, 3) without (3, 7) is
  // stored as (3, 7), smaller id first, so sets from different levels can be compared whatever the
  // winding. An edge whose ends weld to one place is its own reverse and never counts as open.
  for (const auto& [edge, count] : uses)
    if (!uses.contains({edge.second, edge.first})) open.insert(std::minmax(edge.first, edge.second));
  return open;
}

int trianglesFacingInwards(const MeshData& sphere, const std::vector<uint32_t>& indices) {
  int inwards = 0;
  for (size_t t = 0; t < indices.size(); t += 3) {
    const Vec3 a = sphere.positions[indices[t]], b = sphere.positions[indices[t + 1]], c = sphere.positions[indices[t + 2]];
    // For a sphere around the origin, a + b + c points outwards through the triangle, and its
    // length does not affect the sign. A zero normal gives 0 and is counted too.
    if (dot(triangleNormal(a, b, c), a + b + c) <= 0) ++inwards;
  }
  return inwards;
}

TEST(DetailLevels, SpheresHalveLevelByLevelAndStayClosedRoundAndOutwardFacing) {
  const struct {
    const char* name;
    MeshData mesh;
  } cases[] = {{"icosphere", makeIcosphere(5, 1.0f)}, {"uv sphere with seam and poles", makeUvSphere({1.0f, 96, 48})}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<DetailLevel> levels = buildDetailLevels(c.mesh.positions, c.mesh.indices);
    ASSERT_GE(levels.size(), 4u);
    EXPECT_EQ(levels[0].indices, c.mesh.indices);
    const Welded welded(c.mesh.positions);
    const auto borders = openEdges(c.mesh.indices, welded);  // the uv sphere's seam is not exactly closed
    for (size_t k = 1; k < levels.size(); ++k) {
      SCOPED_TRACE("level " + std::to_string(k));
      const std::vector<uint32_t>& ix = levels[k].indices;
      const double ratio = static_cast<double>(ix.size()) / static_cast<double>(levels[k - 1].indices.size());
      EXPECT_GT(ratio, 0.35);
      EXPECT_LT(ratio, 0.65);
      // Half the triangles over the same area make edges about 1.41 times as long, so 1.2 leaves
      // room for uneven merging.
      EXPECT_GT(levels[k].meanEdgeLength, levels[k - 1].meanEdgeLength * 1.2f);
      for (size_t t = 0; t < ix.size(); t += 3) {
        ASSERT_LT(std::max({ix[t], ix[t + 1], ix[t + 2]}), c.mesh.positions.size());
        ASSERT_TRUE(ix[t] != ix[t + 1] && ix[t + 1] != ix[t + 2] && ix[t] != ix[t + 2]);
      }
      EXPECT_EQ(openEdges(ix, welded), borders) << "a gap opened";
      for (const auto& [edge, count] : directedEdges(ix, welded)) ASSERT_EQ(count, 1) << "folded surface";
      EXPECT_EQ(trianglesFacingInwards(c.mesh, ix), 0);
      // Still a ball: no triangle cuts far inside the surface.
      for (size_t t = 0; t < ix.size(); t += 3) {
        const Vec3 centre = (c.mesh.positions[ix[t]] + c.mesh.positions[ix[t + 1]] + c.mesh.positions[ix[t + 2]]) / 3.0f;
        ASSERT_GT(centre.length(), 1.0f - levels[k].meanEdgeLength);
      }
    }
  }
}

TEST(DetailLevels, AnOpenBowlKeepsItsRim) {
  const MeshData bowl = makeBowl();
  const std::vector<DetailLevel> levels = buildDetailLevels(bowl.positions, bowl.indices, {0.5f, 50, 3});
  ASSERT_GE(levels.size(), 2u);
  const Welded welded(bowl.positions);
  const auto rim = openEdges(bowl.indices, welded);
  ASSERT_FALSE(rim.empty());
  // Comparing edges means that no rim vertex may be dropped: merging (4, 5) and (5, 6) into (4, 6)
  // would fail.
  for (size_t k = 1; k < levels.size(); ++k) EXPECT_EQ(openEdges(levels[k].indices, welded), rim) << "level " << k;
}

TEST(DetailLevels, SmallOrBrokenInputGivesTheMeshAlone) {
  // With four vertices the highest valid index is 3, so 9 and 7 are out of range. Four indices
  // leave one over after the first triangle.
  const std::vector<Vec3> quad{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  const struct {
    const char* name;
    std::vector<uint32_t> indices;
  } cases[] = {{"two triangles", {0, 2, 1, 1, 2, 3}},
               {"nothing", {}},
               {"indices past the vertices", {0, 2, 9, 7, 7, 7}},
               {"a trailing partial triangle", {0, 2, 1, 3}}};
  for (const auto& c : cases) {
    const std::vector<DetailLevel> levels = buildDetailLevels(quad, c.indices);
    ASSERT_EQ(levels.size(), 1u) << c.name;
    EXPECT_EQ(levels[0].indices, c.indices) << c.name;
  }
}

}  // namespace
}  // namespace platform
