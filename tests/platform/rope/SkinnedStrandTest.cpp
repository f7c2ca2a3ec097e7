// A skinned strand bound to a chain of bones bends as the bones move.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../support/PhysicsWorldTest.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/rope/SkinnedStrand.h"

using namespace platform;

namespace {

// Where the renderer will draw each vertex: bone-to-mesh matrices times bind poses, blended.
std::vector<Vec3> skinned(const MeshData& mesh, const std::vector<Ref<GameObject>>& bones, const Transform& renderer) {
  const Mat4 worldToMesh = renderer.worldToLocalMatrix();
  std::vector<Mat4> skin;
  // Read from the right: the bind pose takes a vertex into the bone's space, the bone's matrix
  // takes it to the world, and worldToMesh brings it back into the renderer's space.
  for (size_t b = 0; b < bones.size(); ++b)
    skin.push_back(worldToMesh * bones[b]->transform().localToWorldMatrix() * mesh.bindPoses[b]);
  std::vector<Vec3> out;
  for (size_t v = 0; v < mesh.positions.size(); ++v) {
    Vec3 p;
    // Slots without weight are skipped, so their bone index is never used.
    for (int k = 0; k < 4; ++k)
      if (mesh.boneWeights[v].weight[k] > 0)
        p += skin[mesh.boneWeights[v].bone[k]].multiplyPoint3x4(mesh.positions[v]) * mesh.boneWeights[v].weight[k];
    out.push_back(p);
  }
  return out;
}

class SkinnedStrandTest : public PhysicsWorldTest {
 protected:
  SkinnedStrandTest() {
    GameObject* parent = nullptr;
    for (int i = 0; i < 4; ++i) {
      GameObject& bone = world().createObject("Bone" + std::to_string(i));
      if (parent) bone.transform().setParent(&parent->transform());
      // The parent is set first and the position is in world space, so the bones stand at y = 3,
      // 2, 1 and 0, each one unit below its parent.
      bone.transform().setPosition({0, 3.0f - float(i), 0});
      chain.push_back(&bone);
      parent = &bone;
    }
    GameObject& strand = world().createObject("Strand");
    strand.transform().setPosition({0.5f, 0, 0});  // the renderer need not sit at the origin
    skin = strand.addComponent<SkinnedMeshRenderer>();
    // The root bone has to be set before SkinnedStrand is added: the tests read the bones and the
    // mesh straight after this, without running a frame.
    skin->rootBone = Ref<GameObject>(chain[0]);
    strand.addComponent<SkinnedStrand>();
  }
  std::vector<GameObject*> chain;
  SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinnedStrandTest, TheChainFromTheRootBoneBecomesTheBonesAndEveryVertexIsFullyWeighted) {
  // The count is asserted because the loop below indexes four bones.
  ASSERT_EQ(skin->bones.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(skin->bones[i].get(), chain[i]);
  const MeshData& mesh = *skin->mesh.mesh;
  ASSERT_EQ(mesh.boneWeights.size(), mesh.positions.size());
  ASSERT_EQ(mesh.bindPoses.size(), 4u);
  for (const BoneWeight& w : mesh.boneWeights) {
    // With a sum below 1 the blended vertex would be drawn towards the renderer's origin.
    EXPECT_NEAR(w.weight[0] + w.weight[1] + w.weight[2] + w.weight[3], 1, 1e-6f);
    // The index is checked in all four slots, even those whose weight is zero.
    for (int k = 0; k < 4; ++k) EXPECT_LT(w.bone[k], 4);
  }
}

TEST_F(SkinnedStrandTest, AtBindTheSkinIsTheMeshAndMovingABoneBendsTheStrandWithIt) {
  const MeshData& mesh = *skin->mesh.mesh;
  const std::vector<Vec3> atBind = skinned(mesh, skin->bones, skin->transform());
  // While no bone has moved, each bone's matrices cancel out to the identity, although the
  // renderer sits half a unit to the side.
  for (size_t v = 0; v < mesh.positions.size(); ++v) ASSERT_LT((atBind[v] - mesh.positions[v]).length(), 1e-5f);
  // The last bone swings a unit to the side: its end of the strand goes with it, the top stays.
  chain[3]->transform().setPosition({1, 0, 0});
  const std::vector<Vec3> bent = skinned(mesh, skin->bones, skin->transform());
  float topMove = 0, endMove = 0;
  for (size_t v = 0; v < mesh.positions.size(); ++v) {
    const float moved = (bent[v] - atBind[v]).length();
    // Only vertices that belong wholly to one bone are measured: bone 0 in the first slot for the
    // top, bone 3 in the second slot for the end. Those in between blend two motions and have no
    // simple expected distance.
    if (mesh.boneWeights[v].bone[0] == 0 && mesh.boneWeights[v].weight[0] == 1) topMove = std::max(topMove, moved);
    if (mesh.boneWeights[v].bone[1] == 3 && mesh.boneWeights[v].weight[1] == 1) endMove = std::max(endMove, moved);
  }
  EXPECT_LT(topMove, 1e-5f);
  // The bone moved one unit without turning, so vertices fully bound to it move exactly as far.
  // Had no vertex matched, endMove would have stayed 0 and failed here.
  EXPECT_NEAR(endMove, 1, 1e-4f);
}

TEST_F(SkinnedStrandTest, ALoneBoneIsNotAStrand) {
  GameObject& lone = world().createObject("Lone");
  GameObject& strand = world().createObject("Short");
  auto* s = strand.addComponent<SkinnedMeshRenderer>();
  // This bone has no children, so the chain from the root is one bone long: no mesh is made, and
  // one warning says so.
  s->rootBone = Ref<GameObject>(&lone);
  strand.addComponent<SkinnedStrand>();
  EXPECT_FALSE(s->mesh);
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
