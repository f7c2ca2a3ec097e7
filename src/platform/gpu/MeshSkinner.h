#pragma once
// Blend shapes and linear blend skinning, on the CPU, into buffers owned by one renderer
// instance. Done here rather than in a vertex shader because GL ES 3.0 has no buffer textures
// for per-vertex shape deltas and only a small uniform budget for bone palettes, because the
// slime bodies already rewrite their vertices on the CPU every frame, and because the result can
// be checked in a test without a GPU. The buffers are sized once; deforming allocates nothing
// after the first frame.

#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/mesh/MeshData.h"

namespace platform {

struct DeformedVertices {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
};

class MeshSkinner {
 public:
  // True when the weights or bones would change the mesh at all.
  static bool needsDeforming(const MeshData& mesh, std::span<const float> blendWeights,
                             std::span<const Mat4> boneMatrices);

  // Positions and normals of `mesh` with each blend shape added at weight/100 of its deltas,
  // then skinned by `boneMatrices` (bone to mesh space) times the mesh's bind poses. Bones are
  // skipped when the mesh has no bone weights or the counts disagree.
  void deform(const MeshData& mesh, std::span<const float> blendWeights, std::span<const Mat4> boneMatrices,
              DeformedVertices& out);

 private:
  void applyBlendShapes(const MeshData& mesh, std::span<const float> weights, DeformedVertices& out) const;
  void applySkinning(const MeshData& mesh, std::span<const Mat4> bones, DeformedVertices& out);

  std::vector<Mat4> skinMatrices_;
};

}  // namespace platform
