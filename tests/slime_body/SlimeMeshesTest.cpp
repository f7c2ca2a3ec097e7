// The named slime meshes and the shapes the activities rely on.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/mesh/MeshLibrary.h"
#include "slime_body/meshes/BlendShapeRule.h"
#include "slime_body/meshes/SlimeMeshes.h"

using namespace platform;

namespace {

// Checks the built-in slime meshes as data, with no world or frames. Each test fetches a mesh by
// name through this helper, which reports the library's error text when there is none, and then
// inspects positions, shape deltas and normals. Since the helper only records a failure and still
// returns the null mesh, a caller that may meet one must stop before using it.
SharedMesh named(const std::string& name) {
  std::string error;
  SharedMesh mesh = MeshLibrary::find(name, error);
  EXPECT_NE(mesh, nullptr) << error;
  return mesh;
}

// The vertex that a shape at full weight moves furthest, and by how much.
std::pair<size_t, Vec3> largestMove(const MeshData& mesh, int shape) {
  // The shape needs at least one delta, because entry 0 is read in any case; on a tie the lower
  // index wins.
  size_t best = 0;
  const auto& deltas = mesh.blendShapes[static_cast<size_t>(shape)].deltaPositions;
  for (size_t i = 1; i < deltas.size(); ++i)
    if (deltas[i].length() > deltas[best].length()) best = i;
  return {best, deltas[best]};
}

TEST(SlimeMeshes, EveryNamedMeshIsSoundAndHasItsShapes) {
  struct Case {
    const char* name;
    std::vector<std::string> shapes;
  };
  const Case cases[] = {{"SlimeBlob", {}},           {"SlimeSquashPad", {"Dent1", "Dent2", "Dent3", "Dent4"}},
                        {"SlimeSpikes", {"Spikes"}}, {"SlimeMagnetLayer", {"Swell"}},
                        {"SlimeBall", {"Full"}},     {"SlimeStrand", {}},
                        {"MagnetBlock", {}}};
  for (const Case& c : cases) {
    SharedMesh mesh = named(c.name);
    // Stops here on a missing mesh, since the next lines dereference it.
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(MeshLibrary::problemWith(*mesh), "") << c.name;
    std::vector<std::string> shapes;
    for (const BlendShape& s : mesh->blendShapes) {
      shapes.push_back(s.name);
      EXPECT_EQ(s.deltaPositions.size(), mesh->vertexCount()) << c.name << " " << s.name;
      EXPECT_EQ(s.deltaNormals.size(), mesh->vertexCount()) << c.name << " " << s.name;
    }
    // Compares order as well as names, because scripts address a shape by its index: "Dent2" has
    // to stay at index 1.
    EXPECT_EQ(shapes, c.shapes) << c.name;
  }
}

TEST(SlimeMeshes, EachDentPressesDownUnderItsOwnZone) {
  SharedMesh pad = named("SlimeSquashPad");
  for (int zone = 0; zone < SquashPadLayout::zoneCount; ++zone) {
    const auto [vertex, move] = largestMove(*pad, zone);
    const Vec3 at = pad->positions[vertex];
    EXPECT_NEAR(at.x, SquashPadLayout::dentX[zone], SquashPadLayout::dentRadius) << "dent " << zone + 1;
    // Down is negative y, and the deepest vertex may fall up to a fifth short of the full depth.
    EXPECT_LT(move.y, -0.8f * SquashPadLayout::dentDepth) << "dent " << zone + 1;
    EXPECT_GT(at.y, 0) << "dent " << zone + 1 << " is not on top";
  }
}

TEST(SlimeMeshes, ShapesGrowUpwardsAndNeverThroughTheTable) {
  for (const char* name : {"SlimeSpikes", "SlimeMagnetLayer", "SlimeSquashPad"}) {
    SharedMesh mesh = named(name);
    // Starting from 0 means a mesh that lies wholly above the table is still measured from the
    // table's height.
    float lowest = 0;
    for (Vec3 p : mesh->positions) lowest = std::min(lowest, p.y);
    for (const BlendShape& shape : mesh->blendShapes)
      for (size_t i = 0; i < mesh->vertexCount(); ++i)
        if (mesh->positions[i].y < lowest + 0.02f) {
          // Vertices within 0.02 of the bottom are the resting face; a shape must leave their
          // height alone or the slime would sink or lift off.
          ASSERT_LT(std::fabs(shape.deltaPositions[i].y), 1e-6f) << name;
        }
  }
  EXPECT_GT(largestMove(*named("SlimeSpikes"), 0).second.y, 2.5f);
  EXPECT_GT(largestMove(*named("SlimeMagnetLayer"), 0).second.y, 1.0f);
}

TEST(SlimeMeshes, ARuleMadeShapeCarriesTheNormalsOfTheMovedSurface) {
  // Works on a copy, so the added shape never reaches the mesh the library shares.
  MeshData mesh = *named("SlimeBlob");
  // Squeezed flat: at full weight every normal points up or down.
  const int shape = addBlendShapeByRule(mesh, "Flat", [](Vec3 p, Vec3) { return Vec3{0, -p.y * 0.999f, 0}; });
  EXPECT_EQ(shape, 0);
  int tilted = 0;
  for (size_t i = 0; i < mesh.vertexCount(); ++i) {
    // Normals are stored as differences, so the full-weight normal is the base plus the delta,
    // made unit length again. The rule leaves a thousandth of the height: a point at y 0.5 ends at
    // 0.0005.
    const Vec3 n = (mesh.normals[i] + mesh.blendShapes[0].deltaNormals[i]).normalized();
    // A y part under 0.9 means the normal leans more than about 26 degrees from the vertical.
    if (std::fabs(n.y) < 0.9f) ++tilted;
  }
  EXPECT_LT(tilted, int(mesh.vertexCount() / 20)) << "only the rim may lean";
}

}  // namespace
