#pragma once
// A textured 2D grid over a picture, rigged to a chain of bones standing up its middle. Each
// vertex follows the two bones nearest its height, weighted by how near; posing the bones (a bend
// and a squash per bone) bends and squishes the picture smoothly. Pure geometry: no engine state.

#include <vector>

#include "platform/core/Math.h"
#include "platform/mesh/MeshData.h"

namespace platform {

struct BonePose {
  float degrees = 0;   // bend about the bone's root
  Vec2 scale{1, 1};    // squash and stretch along the bone's own axes
};

class SpriteMeshRig {
 public:
  // size in world units, pivot at the bottom centre; columns × rows cells; bones ≥ 1.
  SpriteMeshRig(Vec2 size, int columns, int rows, int bones);

  // The grid at rest, with its UVs and triangles, ready for a mesh filter.
  MeshData restMesh() const;
  int boneCount() const { return static_cast<int>(boneHeights_.size()); }
  // Writes the posed vertices into positions (one per grid vertex; allocates nothing).
  void pose(const std::vector<BonePose>& bones, std::vector<Vec3>& positions) const;

 private:
  struct Weight {
    int bone[2];
    float weight[2];
  };
  Vec2 size_;
  int columns_, rows_;
  std::vector<float> boneHeights_;  // root of each bone, from the bottom
  std::vector<Vec2> rest_;
  std::vector<Weight> weights_;
  mutable std::vector<float> matrices_;  // per bone, 2×3 affine, reused between poses
};

}  // namespace platform
