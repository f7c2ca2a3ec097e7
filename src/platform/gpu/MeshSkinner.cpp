/*
 * Deforms vertices on the CPU: copies the mesh's rest arrays, adds weighted blend shape offsets,
 * then moves each vertex by a blend of its bones' matrices. needsDeforming tells a caller
 * beforehand whether this work is called for, so other meshes can be drawn as they are. The bone
 * matrices sit in a member reused between calls, so one skinner cannot deform on two threads at
 * once.
 */
#include "platform/gpu/MeshSkinner.h"

#include <algorithm>

namespace platform {

namespace {

// Skinning needs one weight record per vertex and one bind pose per bone. Any mismatch leaves the
// mesh unskinned, which keeps the indexing in applySkinning within range.
bool canSkin(const MeshData& mesh, std::span<const Mat4> bones) {
  return !bones.empty() && mesh.boneWeights.size() == mesh.positions.size() && mesh.bindPoses.size() == bones.size();
}

Mat4 scaled(Mat4 m, float s) {
  for (float& e : m.m) e *= s;
  return m;
}

void addScaled(Mat4& into, const Mat4& m, float s) {
  for (int i = 0; i < 16; ++i) into.m[i] += m.m[i] * s;
}

}  // namespace

bool MeshSkinner::needsDeforming(const MeshData& mesh, std::span<const float> blendWeights,
                                  std::span<const Mat4> boneMatrices) {
  if (canSkin(mesh, boneMatrices)) return true;
  size_t shapes = std::min(blendWeights.size(), mesh.blendShapes.size());
  for (size_t i = 0; i < shapes; ++i)
    if (blendWeights[i] != 0) return true;
  return false;
}

void MeshSkinner::deform(const MeshData& mesh, std::span<const float> blendWeights,
                          std::span<const Mat4> boneMatrices, DeformedVertices& out) {
  const size_t n = mesh.positions.size();
  // Starting from the rest arrays on every call keeps offsets from piling up from frame to frame.
  out.positions.assign(mesh.positions.begin(), mesh.positions.end());
  if (mesh.normals.size() == n)
    out.normals.assign(mesh.normals.begin(), mesh.normals.end());
  else
    out.normals.assign(n, Vec3{0, 0, -1});
  applyBlendShapes(mesh, blendWeights, out);
  if (canSkin(mesh, boneMatrices)) applySkinning(mesh, boneMatrices, out);
}

void MeshSkinner::applyBlendShapes(const MeshData& mesh, std::span<const float> weights, DeformedVertices& out) const {
  const size_t n = out.positions.size();
  const size_t shapes = std::min(weights.size(), mesh.blendShapes.size());
  for (size_t s = 0; s < shapes; ++s) {
    // Weights are percentages: 50 becomes 0.5, so an offset of (0, 2, 0) moves the vertex by 1 in
    // y. Values outside 0 to 100 are not clamped.
    const float w = weights[s] * 0.01f;
    const BlendShape& shape = mesh.blendShapes[s];
    if (w == 0 || shape.deltaPositions.size() != n) continue;
    for (size_t v = 0; v < n; ++v) out.positions[v] += shape.deltaPositions[v] * w;
    if (shape.deltaNormals.size() == n)
      for (size_t v = 0; v < n; ++v) out.normals[v] += shape.deltaNormals[v] * w;
  }
}

void MeshSkinner::applySkinning(const MeshData& mesh, std::span<const Mat4> bones, DeformedVertices& out) {
  skinMatrices_.resize(bones.size());
  for (size_t b = 0; b < bones.size(); ++b) skinMatrices_[b] = bones[b] * mesh.bindPoses[b];
  const size_t boneCount = bones.size();
  for (size_t v = 0; v < out.positions.size(); ++v) {
    const BoneWeight& bw = mesh.boneWeights[v];
    Mat4 blended = scaled(Mat4{}, 0);
    float total = 0;
    for (int k = 0; k < 4; ++k) {
      if (bw.weight[k] <= 0 || bw.bone[k] >= boneCount) continue;
      addScaled(blended, skinMatrices_[bw.bone[k]], bw.weight[k]);
      // Only the weights actually used are summed: 0.5 and 0.25 total 0.75 and end up as 2/3 and
      // 1/3.
      total += bw.weight[k];
    }
    // A vertex without a usable bone keeps its blend-shaped position, and the division below never
    // sees zero.
    if (total <= 0) continue;
    // Weights that do not add up to one are normalised rather than shrinking the vertex.
    blended = scaled(blended, 1.0f / total);
    out.positions[v] = blended.multiplyPoint3x4(out.positions[v]);
    out.normals[v] = blended.multiplyVector(out.normals[v]);
  }
}

}  // namespace platform
