// The stretch modifier: long and thin for positive amounts, short and fat for negative ones, the
// anchored end in place, and the shared mesh never touched.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "../../support/PhysicsWorldTest.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshLibrary.h"
#include "platform/modifiers/StretchModifier.h"

using namespace platform;

namespace {

// Compares the mesh a StretchModifier writes with the same mesh at rest. extentOf reduces a mesh
// to its two ends along x and its girth, so each test can set an amount and check a few numbers.
// strand() gives the object its mesh before it adds the modifier, and turns the axis to X because
// that is the direction extentOf measures. Other tests watch the mesh version and the warnings to
// see when a call changes nothing.
struct Extent {
  // The bounds start inverted, so the first vertex replaces both of them.
  float minX = 1e9f, maxX = -1e9f, girth = 0;  // girth: the widest |y| in the middle fifth
};

Extent extentOf(const MeshData& mesh) {
  Extent e;
  for (Vec3 p : mesh.positions) {
    e.minX = std::min(e.minX, p.x);
    e.maxX = std::max(e.maxX, p.x);
  }
  // Dividing by 10 gives half the window's width: for a strand from x = 0 to 10 the middle is 5
  // and the half width 1, so vertices between 4 and 6 count. The window depends on the final
  // bounds, which is why the girth needs a second pass.
  const float middle = (e.minX + e.maxX) / 2, fifth = (e.maxX - e.minX) / 10;
  for (Vec3 p : mesh.positions)
    if (std::fabs(p.x - middle) < fifth) e.girth = std::max(e.girth, std::fabs(p.y));
  return e;
}

class StretchModifierTest : public PhysicsWorldTest {
 protected:
  StretchModifier& strand(bool skinned = false) {
    GameObject& o = world().createObject("Strand");
    std::string error;
    SharedMesh mesh = MeshLibrary::find("SlimeStrand", error);
    if (skinned)
      o.addComponent<SkinnedMeshRenderer>()->setMesh(mesh, "SlimeStrand");
    else
      o.addComponent<MeshFilter>()->setSharedMesh(mesh, "SlimeStrand");
    auto* s = o.addComponent<StretchModifier>();
    s->axis = StretchAxis::X;
    return *s;
  }
};

TEST_F(StretchModifierTest, TheAmountStretchesOrSquashesFromTheAnchoredEndAndTheGirthAnswers) {
  StretchModifier& s = strand();
  const Extent rest = extentOf(*s.mesh());
  struct Case {
    float amount;
    float length;  // expected length factor at amplification 0.25
  };
  // The expected factor is 1 + 0.25 * amount: an amount of 2 gives 1.5, and -2 gives 0.5.
  for (Case c : {Case{0, 1}, Case{2, 1.5f}, Case{4, 2}, Case{-1, 0.75f}, Case{-2, 0.5f}}) {
    s.setAmount(c.amount);
    const Extent e = extentOf(*s.mesh());
    EXPECT_NEAR(e.minX, rest.minX, 1e-5f) << c.amount << ": the anchored end moved";
    EXPECT_NEAR(e.maxX - e.minX, (rest.maxX - rest.minX) * c.length, 1e-4f) << c.amount;
    // Girth goes with 1 / sqrt(length), which keeps the volume: at twice the length the girth is
    // 0.707 of rest, so the cross-section halves.
    EXPECT_NEAR(e.girth, rest.girth / std::sqrt(c.length), 0.02f * rest.girth) << c.amount;
  }
  s.setAmount(-100);  // never shorter than its minimum
  // The straight formula would give 1 - 25 = -24 here. minimumLength is a factor of the rest
  // length, not a distance.
  EXPECT_NEAR(extentOf(*s.mesh()).maxX - extentOf(*s.mesh()).minX, (rest.maxX - rest.minX) * s.minimumLength, 1e-4f);
}

TEST_F(StretchModifierTest, TheMeshIsRewrittenOnlyWhenTheAmountChanges) {
  StretchModifier& s = strand();
  const uint64_t start = s.mesh()->version;
  s.setAmount(1);
  const uint64_t once = s.mesh()->version;
  EXPECT_GT(once, start);
  s.setAmount(1);
  EXPECT_EQ(s.mesh()->version, once);
  // An infinite amount is refused: the last good amount stays, with one warning.
  s.setAmount(std::numeric_limits<float>::infinity());
  EXPECT_EQ(s.amount(), 1);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(StretchModifierTest, OnASkinnedRendererItStretchesACopyAndKeepsTheWeights) {
  GameObject& o = world().createObject("Ball");
  std::string error;
  SharedMesh shared = MeshLibrary::find("SlimeBall", error);
  auto* skin = o.addComponent<SkinnedMeshRenderer>();
  skin->setMesh(shared, "SlimeBall");
  skin->setBlendShapeWeight(0, 40);
  auto* s = o.addComponent<StretchModifier>();
  s->setAmount(2);
  EXPECT_NE(skin->mesh.mesh.get(), shared.get());
  // The renderer must draw the very mesh the modifier rewrites, or the stretch would not be seen.
  EXPECT_EQ(skin->mesh.mesh.get(), s->mesh());
  EXPECT_EQ(skin->getBlendShapeWeight(0), 40);
  auto height = [](const MeshData& m) {
    auto [low, high] = std::minmax_element(m.positions.begin(), m.positions.end(),
                                           [](Vec3 a, Vec3 b) { return a.y < b.y; });
    return high->y - low->y;
  };
  EXPECT_NEAR(height(*s->mesh()), height(*shared) * 1.5f, 1e-4f);  // along y, the default axis
}

TEST_F(StretchModifierTest, WithoutAMeshItWarnsOnceAndKeepsTheAmount) {
  auto* s = world().createObject("Empty").addComponent<StretchModifier>();
  s->setAmount(1);
  s->setAmount(2);
  EXPECT_EQ(s->amount(), 2);
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
