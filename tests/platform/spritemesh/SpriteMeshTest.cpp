// The rigged sprite mesh: its rig bends and squishes the grid smoothly, and the animation draws
// the chosen frame's picture and keeps moving.

#include <gtest/gtest.h>

#include <cmath>

#include "../../support/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/spritemesh/SpriteMeshAnimation.h"
#include "platform/spritemesh/SpriteMeshRig.h"

using namespace platform;

namespace {

// Poses a small grid through its rig and compares the vertices with the rest mesh, then runs the
// frame animation in a live world and watches its material and mesh. The rig test needs no world,
// while the animation test steps frames and reads the components of its object. This grid of 4 by
// 6 cells has 5 * 7 = 35 vertices and 48 triangles.
constexpr int kColumns = 4, kRows = 6;
const Vec2 kSize{4, 3};

// Vertices lie row by row from the bottom, kColumns + 1 to a row: at(4, 6) is 6 * 5 + 4 = 34, the
// last one.
size_t at(int c, int r) { return static_cast<size_t>(r * (kColumns + 1) + c); }

TEST(SpriteMeshRig, RestPoseKeepsTheGridAndPosesMoveOnlyWhatTheirBonesHold) {
  SpriteMeshRig rig(kSize, kColumns, kRows, 3);
  const MeshData rest = rig.restMesh();
  ASSERT_EQ(rest.positions.size(), static_cast<size_t>((kColumns + 1) * (kRows + 1)));
  EXPECT_EQ(rest.triangleCount(), static_cast<size_t>(kColumns * kRows * 2));
  EXPECT_NEAR(rest.uvs[at(kColumns, kRows)].x, 1, 1e-6f);
  EXPECT_NEAR(rest.uvs[at(kColumns, kRows)].y, 1, 1e-6f);

  std::vector<Vec3> posed;
  // An empty bone list means every bone is at rest.
  rig.pose({}, posed);
  for (size_t i = 0; i < posed.size(); ++i) {
    EXPECT_NEAR(posed[i].x, rest.positions[i].x, 1e-5f);
    EXPECT_NEAR(posed[i].y, rest.positions[i].y, 1e-5f);
  }

  // The bones are listed from the root up, and an empty entry leaves that bone at rest.
  // bottomStays says whether the bottom left corner keeps its x.
  struct Case {
    const char* what;
    std::vector<BonePose> bones;
    bool bottomStays;
  };
  const std::vector<Case> cases = {
      {"the top bone leans", {{}, {}, {20, {1, 1}}}, true},
      {"the middle bone leans", {{}, {15, {1, 1}}, {}}, true},
      {"the root squashes", {{0, {1.2f, 0.8f}}, {}, {}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig.pose(c.bones, posed);
    const Vec3 top = posed[at(kColumns / 2, kRows)];
    // The distance counts movement in either direction, since a lean and a squash shift the top
    // differently.
    EXPECT_GT(std::hypot(top.x - rest.positions[at(kColumns / 2, kRows)].x, top.y - rest.positions[at(kColumns / 2, kRows)].y), 0.05f);
    const Vec3 corner = posed[at(0, 0)];
    EXPECT_EQ(std::fabs(corner.x - rest.positions[at(0, 0)].x) < 1e-5f, c.bottomStays);
    // Neighbouring rows stay close together: the skin bends, it does not tear.
    for (int r = 0; r < kRows; ++r) {
      // The limit is twice the rest height of a row: 3 / 6 = 0.5, so 1.0.
      const Vec3 a = posed[at(kColumns / 2, r)], b = posed[at(kColumns / 2, r + 1)];
      EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), 2.0f * kSize.y / kRows) << "row " << r;
    }
  }
}

class SpriteMeshAnimationTest : public testing_support::WorldTest {};

TEST_F(SpriteMeshAnimationTest, DrawsTheChosenFramesPictureAndKeepsMoving) {
  // The object stays dormant until its frames are filled, so the animation comes to life with
  // pictures to choose from.
  GameObject& o = world->createObjectDormant("Animated");
  auto* animation = o.addComponent<SpriteMeshAnimation>();
  std::string error;
  for (const char* name : {"circle", "star", "heart"}) animation->frames.push_back(SpriteLibrary::find(name, error));
  world->bringToLife({&o});
  struct Case {
    int frame;
    const char* texture;
  };
  // Out-of-range frames clamp to the nearest end and do not wrap: 7 gives the last frame, "heart",
  // where wrapping over three frames would give "star".
  for (Case c : {Case{1, "star"}, Case{2, "heart"}, Case{7, "heart"}, Case{-3, "circle"}}) {
    animation->setFrame(c.frame);
    EXPECT_EQ(o.getComponent<MeshRenderer>()->sharedMaterial()->texture, c.texture) << c.frame;
  }
  // The pointer is kept across all 60 frames below, so the animation has to move the vertices
  // within this same MeshData.
  const MeshData* mesh = o.getComponent<MeshFilter>()->drawnMesh();
  ASSERT_NE(mesh, nullptr);
  std::vector<Vec3> seen;
  for (int i = 0; i < 4; ++i) {
    frames(15);
    seen.push_back(mesh->positions.back());
  }
  for (size_t i = 1; i < seen.size(); ++i)
    EXPECT_GT(std::hypot(seen[i].x - seen[i - 1].x, seen[i].y - seen[i - 1].y), 1e-3f) << "it animates";
}

}  // namespace
