#pragma once
// Gives a SkinnedMeshRenderer a strand of slime that bends with a chain of bones (a ponytail
// whose bones a rope simulation moves). The strand runs through the bones as they stand when
// the object wakes; each ring is bound to the two bones it lies between, weighted by how near
// it is to each, so moving the bones bends the strand smoothly.
//
// The bones are the renderer's `bones` in order, or, when that list is empty, its `rootBone`
// and then the first child of each bone in turn (the list is filled in then). Bind poses map
// the renderer's own space into each bone's, as the mesh data expects.
//
//   {"type": "SkinnedMeshRenderer", "rootBone": "@hair0", "materials": ["Slime/Pink"]},
//   {"type": "SkinnedStrand", "radius": 0.1, "tip": 0.4}

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/mesh/MeshData.h"

namespace platform {

class SkinnedMeshRenderer;
class Transform;

class SkinnedStrand : public Component {
 public:
  float radius = 0.08f;
  float tip = 0.5f;      // the radius at the last bone, as a share of `radius`
  int sides = 8;         // at least 3
  int ringsPerBone = 4;  // rings between one bone and the next, at least 1

  static void describe(TypeBuilder<SkinnedStrand>& t);
  void awake() override;

  // The strand for a chain of bones as they stand, in the space of meshToWorld.
  MeshData build(const std::vector<const Transform*>& bones, const Mat4& meshToWorld) const;

 private:
  std::vector<const Transform*> boneChain(SkinnedMeshRenderer& skin) const;
};

}  // namespace platform
