/*
 * Builds a tapered strand mesh along a chain of bones, once, when the object wakes, and hands it
 * to the skinned renderer beside it. The chain is collected first, then rings are placed between
 * neighbouring bones, and each ring's blend weights are copied to its vertices. Bone numbers in
 * the weights and bind poses are positions in that chain. With no renderer or fewer than two bones
 * it logs a warning and sets no mesh.
 */
#include "platform/rope/SkinnedStrand.h"

#include <algorithm>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/log/Log.h"
#include "platform/rope/StrandMesh.h"

namespace platform {

namespace {

BoneWeight between(uint16_t a, uint16_t b, float towardsB) {
  BoneWeight w;
  w.bone[0] = a;
  w.bone[1] = b;
  w.weight[0] = 1 - towardsB;
  w.weight[1] = towardsB;
  return w;
}

}  // namespace

void SkinnedStrand::describe(TypeBuilder<SkinnedStrand>& t) {
  t.field("radius", &SkinnedStrand::radius)
      .field("tip", &SkinnedStrand::tip)
      .field("sides", &SkinnedStrand::sides, [](int v) { return countFrom(v, 3, 64); })
      .field("ringsPerBone", &SkinnedStrand::ringsPerBone, [](int v) { return countFrom(v, 1, 64); });
}

std::vector<const Transform*> SkinnedStrand::boneChain(SkinnedMeshRenderer& skin) const {
  std::vector<const Transform*> chain;
  for (const Ref<GameObject>& bone : skin.bones)
    if (GameObject* b = bone.get()) chain.push_back(&b->transform());
  if (!chain.empty() || !skin.rootBone) return chain;
  for (const Transform* t = &skin.rootBone->transform(); t; t = t->childCount() > 0 ? t->child(0) : nullptr)
    chain.push_back(t);
  // The weights refer to bones by their place in the chain, so the renderer's list is filled in
  // the same order.
  for (const Transform* t : chain) skin.bones.push_back(Ref<GameObject>(&t->gameObject()));
  return chain;
}

MeshData SkinnedStrand::build(const std::vector<const Transform*>& bones, const Mat4& meshToWorld) const {
  const Mat4 worldToMesh = meshToWorld.inverse();
  const size_t perBone = static_cast<size_t>(std::max(1, ringsPerBone));
  // Neighbouring spans share the ring at their common bone: 3 bones with 4 rings per bone give 2 *
  // 4 + 1 = 9 rings. Needs at least two bones, which awake checks.
  const size_t rings = (bones.size() - 1) * perBone + 1;
  const int ringSides = std::max(3, sides);
  std::vector<Vec3> centres;
  std::vector<float> radii;
  std::vector<BoneWeight> ringWeights;
  for (size_t r = 0; r < rings; ++r) {
    // The cap keeps the last ring in the last span: for ring 8 of those 9, 8 / 4 = 2 is held to 1,
    // and towardsB becomes (8 - 4) / 4 = 1, exactly on the last bone.
    const size_t a = std::min(r / perBone, bones.size() - 2);
    const float towardsB = float(r - a * perBone) / float(perBone);
    const Vec3 p = lerp(bones[a]->position(), bones[a + 1]->position(), towardsB);
    centres.push_back(worldToMesh.multiplyPoint3x4(p));
    // Tapers evenly by ring number: with radius 0.08 and tip 0.5, the middle ring gets 0.08 * 0.75
    // = 0.06.
    radii.push_back(radius * lerp(1.0f, tip, float(r) / float(rings - 1)));
    ringWeights.push_back(between(static_cast<uint16_t>(a), static_cast<uint16_t>(a + 1), towardsB));
  }
  MeshData mesh = StrandMesh::make(rings, ringSides);
  StrandMesh::shape(mesh, centres, ringSides, radius, radii);
  mesh.boneWeights.resize(mesh.positions.size());
  // Vertices are stored ring after ring, and a whole ring shares one weight so that it moves as a
  // unit.
  for (size_t r = 0; r < rings; ++r)
    std::fill_n(mesh.boneWeights.begin() + static_cast<std::ptrdiff_t>(r * size_t(ringSides)), ringSides, ringWeights[r]);
  mesh.boneWeights[StrandMesh::capVertex(rings, ringSides, false)] = ringWeights.front();
  mesh.boneWeights[StrandMesh::capVertex(rings, ringSides, true)] = ringWeights.back();
  // Takes a mesh point to the world and then into the bone as it stands now, so the strand is
  // undeformed in this pose.
  for (const Transform* bone : bones) mesh.bindPoses.push_back(bone->worldToLocalMatrix() * meshToWorld);
  return mesh;
}

void SkinnedStrand::awake() {
  SkinnedMeshRenderer* skin = getComponent<SkinnedMeshRenderer>();
  if (!skin) {
    Log::warning("SkinnedStrand on \"" + gameObject().name() + "\" needs a SkinnedMeshRenderer");
    return;
  }
  const std::vector<const Transform*> bones = boneChain(*skin);
  if (bones.size() < 2) {
    Log::warning("SkinnedStrand on \"" + gameObject().name() + "\" needs a chain of at least two bones");
    return;
  }
  skin->setMesh(std::make_shared<const MeshData>(build(bones, transform().localToWorldMatrix())), "SkinnedStrand");
}

REGISTER_TYPE(SkinnedStrand);

}  // namespace platform
