/*
 * Checks mesh deformation by blend shapes and bones against results worked out by hand. Each test
 * builds a small mesh, passes blend weights or bone matrices to deform and compares the
 * DeformedVertices it fills with the expected values. needsDeforming is asked with similar input,
 * to see when that work is reported as unnecessary.
 */
#include <gtest/gtest.h>

#include "platform/gpu/MeshSkinner.h"
#include "platform/mesh/BlendShapes.h"
#include "platform/mesh/UvSphere.h"

namespace platform {
namespace {

MeshData twoBoneStrip() {
  MeshData m;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  m.normals.assign(3, {0, 1, 0});
  m.indices = {0, 1, 2};
  m.boneWeights.resize(3);
  m.boneWeights[0] = {{0, 0, 0, 0}, {1, 0, 0, 0}};
  m.boneWeights[1] = {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}};
  m.boneWeights[2] = {{1, 0, 0, 0}, {1, 0, 0, 0}};
  // A bind pose takes a mesh position into its bone's own space: (2, 0, 0) becomes the origin, so
  // bone 1 turns the strip about its far end.
  m.bindPoses = {Mat4::identity(), Mat4::translation({-2, 0, 0})};  // bone 1 sits at x = 2
  return m;
}

TEST(MeshSkinner, BlendShapesAddTheirDeltasInProportionToTheirWeights) {
  MeshData sphere = makeUvSphere({1, 8, 4});
  addBlendShape(sphere, "Up", [](Vec3, Vec3, Vec2) { return Vec3{0, 2, 0}; });
  addBlendShape(sphere, "Out", [](Vec3 p, Vec3, Vec2) { return p; });
  MeshSkinner deformer;
  DeformedVertices out;
  struct Case {
    float up, outward;
  };
  // All cases write into the same output, so each result must start again from the rest shape:
  // after 100 the weight 50 must give a lift of 1, not 3. The last case scales by 1.5 and lowers
  // by 0.5.
  for (Case c : {Case{0, 0}, Case{100, 0}, Case{50, 0}, Case{100, 100}, Case{-25, 50}}) {
    const float weights[] = {c.up, c.outward};
    deformer.deform(sphere, weights, {}, out);
    for (size_t i = 0; i < sphere.positions.size(); i += 7) {
      const Vec3 expected = sphere.positions[i] * (1 + c.outward / 100) + Vec3{0, 2 * c.up / 100, 0};
      EXPECT_NEAR(out.positions[i].x, expected.x, 1e-5f);
      EXPECT_NEAR(out.positions[i].y, expected.y, 1e-5f);
      EXPECT_NEAR(out.positions[i].z, expected.z, 1e-5f);
    }
  }
  EXPECT_FALSE(MeshSkinner::needsDeforming(sphere, std::vector<float>{0, 0}, {}));
  EXPECT_TRUE(MeshSkinner::needsDeforming(sphere, std::vector<float>{0, 1}, {}));
}

TEST(MeshSkinner, SkinningBlendsBoneTransformsByWeight) {
  MeshData strip = twoBoneStrip();
  // Bone 0 stays; bone 1 (at x = 2) lifts by 1 and turns 90 degrees about z.
  const Mat4 bones[] = {Mat4::identity(), Mat4::trs({2, 1, 0}, Quat::angleAxis(90, Vec3::forward()), {1, 1, 1})};
  MeshSkinner deformer;
  DeformedVertices out;
  deformer.deform(strip, {}, bones, out);
  EXPECT_NEAR(out.positions[0].x, 0, 1e-5f);  // bone 0 only
  EXPECT_NEAR(out.positions[2].x, 2, 1e-5f);  // bone 1 only: its own origin
  EXPECT_NEAR(out.positions[2].y, 1, 1e-5f);
  // Half and half: bone 0 leaves (1,0,0), bone 1 moves it to (2,1,0) + rot((-1,0,0)) = (2,0,0).
  EXPECT_NEAR(out.positions[1].x, 1.5f, 1e-5f);
  EXPECT_NEAR(out.positions[1].y, 0, 1e-5f);
  // Normals turn with the bone: (0,1,0) rotated 90 about z is (-1,0,0).
  EXPECT_NEAR(out.normals[2].x, -1, 1e-5f);
}

TEST(MeshSkinner, MismatchedBonesAreIgnoredRatherThanReadPastTheEnd) {
  MeshData strip = twoBoneStrip();
  const Mat4 oneBone[] = {Mat4::translation({5, 0, 0})};
  // One matrix for two bind poses does not match, so the bones count as absent.
  EXPECT_FALSE(MeshSkinner::needsDeforming(strip, {}, oneBone));
  strip.boneWeights[1].bone[1] = 9;  // out of range: that influence is dropped
  const Mat4 bones[] = {Mat4::identity(), Mat4::translation({0, 3, 0})};
  MeshSkinner deformer;
  DeformedVertices out;
  deformer.deform(strip, {}, bones, out);
  // Bone 0 keeps a weight of only 0.5, yet x must stay 1 and not shrink to 0.5: the influences
  // that are left count as the whole.
  EXPECT_NEAR(out.positions[1].x, 1, 1e-5f);
  EXPECT_NEAR(out.positions[1].y, 0, 1e-5f);
}

}  // namespace
}  // namespace platform
