#pragma once
// Coarser triangle lists over a mesh's own vertices, for drawing it small on screen. A level
// only drops and reconnects triangles, never moves or adds vertices, so a body that reshapes
// its vertices every frame reshapes every level with them and its smooth normals still come
// from the full mesh.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct DetailLevel {
  std::vector<uint32_t> indices;  // triangles over the original vertices
  float meanEdgeLength = 0;       // mesh units, measured on the positions the levels were built from
};

struct DetailLevelOptions {
  float keepPerLevel = 0.5f;  // share of the triangles each level keeps of the one before
  size_t minTriangles = 200;  // no level is made with fewer
  int maxLevels = 4;          // besides the mesh itself
};

// Level 0 is the mesh itself; each further level keeps about `keepPerLevel` of the triangles of
// the one before, by collapsing the edges whose removal bends the surface least (quadric error).
// Vertices on an open border or sharing their position with another vertex (texture seams,
// poles) never go, so borders and seams stay where they are and no crack opens. A collapse
// that would flip or flatten a triangle is refused. Stops early when nothing more can go.
std::vector<DetailLevel> buildDetailLevels(std::span<const Vec3> positions, std::span<const uint32_t> indices,
                                           const DetailLevelOptions& options = {});

// Mean length of the edges of the triangles, each edge counted once per triangle.
float meanEdgeLength(std::span<const Vec3> positions, std::span<const uint32_t> indices);

}  // namespace platform
