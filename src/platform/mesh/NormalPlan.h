#pragma once
// The triangles of a mesh regrouped so that per-vertex normals cost few memory round trips:
// fans (a vertex with its six triangles, about 98% of an icosphere), pairs of triangles sharing an
// edge, and single triangles for the rest. Every triangle is in exactly one group and keeps its
// winding. Built once per triangle list; the per-frame kernels only read it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class NormalPlan {
 public:
  static constexpr size_t kFanSize = 6;
  static constexpr size_t kSlotStride = 8;
  static constexpr size_t kMaxVertices = size_t{1} << 28;

  // Triangles with an index >= vertexCount are left out (and counted); triangles naming one vertex
  // twice are left out silently, since their area is zero. Meshes above kMaxVertices get no plan.
  void build(size_t vertexCount, std::span<const uint32_t> indices);

  // Entries are vertex index * kSlotStride: the float offset of the vertex in the recalculator's
  // scratch, where each vertex has its position and its normal sum side by side.
  // Fans: centre, then its ring r0..r5, triangle j being (centre, r[j], r[j+1 mod 6]).
  std::span<const uint32_t> fans() const { return fans_; }
  // Pairs: p, e0, e1, q for triangles (p, e0, e1) and (q, e1, e0).
  std::span<const uint32_t> pairs() const { return pairs_; }
  // Singles: a, b, c as in the mesh.
  std::span<const uint32_t> singles() const { return singles_; }

  size_t fanCount() const { return fans_.size() / (kFanSize + 1); }
  size_t pairCount() const { return pairs_.size() / 4; }
  size_t singleCount() const { return singles_.size() / 3; }
  size_t outOfRangeTriangles() const { return outOfRange_; }

 private:
  std::vector<uint32_t> fans_, pairs_, singles_;
  size_t outOfRange_ = 0;
};

}  // namespace platform
