#pragma once
// Smooth vertex normals: each vertex gets the sum of the area-weighted normals of the triangles
// around it, scaled to unit length. Fast enough to run every frame on a deforming body and
// allocation-free once it has seen the mesh: the triangle grouping and scratch arrays are kept
// and only rebuilt when the triangle list or vertex count changes.
//
// A vertex whose triangles all have zero area (or that no triangle uses) keeps its previous
// normal rather than getting a zero one.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/mesh/MeshData.h"
#include "platform/mesh/NormalPlan.h"

namespace platform {

class NormalRecalculator {
 public:
  static constexpr size_t kSlotStride = NormalPlan::kSlotStride;

  // Normals from mesh.positions. Bumps the mesh version.
  void recalculate(MeshData& mesh);

  // For callers that keep the positions themselves (a deformer): prepare, write vertex i as
  // x, y, z at positionSlots()[i * kSlotStride] (the fourth float stays 0), then writeNormals.
  // Preparing again is free unless the mesh's vertex count or triangle list changed.
  void prepare(const MeshData& mesh);
  float* positionSlots() { return slots_.data(); }
  // Normals of the mesh last prepared, from the slots, and bumps the mesh version. False (and
  // nothing written) when the mesh no longer has the vertex count or triangle list prepared for.
  bool writeNormals(MeshData& mesh);

  // Triangles left out because an index was past the last vertex.
  size_t outOfRangeTriangles() const { return plan_.outOfRangeTriangles(); }
  const NormalPlan& plan() const { return plan_; }

 private:
  bool planMatches(const MeshData& mesh) const;
  void stagePositions(const MeshData& mesh);
  void accumulate();
  void normalise(MeshData& mesh);

  NormalPlan plan_;
  size_t plannedVertices_ = 0;
  size_t plannedIndices_ = 0;
  const uint32_t* plannedIndexData_ = nullptr;
  bool planned_ = false;
  // Per vertex: position (x, y, z, 0), then the normal sum with lanes (z, x, y, 0) as crossZXY
  // leaves them. Rounded up to whole blocks of four vertices.
  std::vector<float> slots_;
};

}  // namespace platform
