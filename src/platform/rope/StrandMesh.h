#pragma once
// A round strand through a line of points (a rope's particles, a chain of bones): a ring of
// vertices around each point and a cap at each end. The rings are turned along the line with as
// little twist as possible, so the strand does not wring itself as it swings. Reshaping an
// existing strand writes in place and allocates nothing.

#include <cstddef>
#include <span>

#include "platform/mesh/MeshData.h"

namespace platform {

class StrandMesh {
 public:
  // Vertices: `rings` rings of `sides` each, then the two cap centres.
  static size_t vertexCount(size_t rings, int sides) { return rings * static_cast<size_t>(sides) + 2; }
  static size_t capVertex(size_t rings, int sides, bool end) { return vertexCount(rings, sides) - (end ? 1 : 2); }

  // The triangles and uvs of a strand (positions and normals zero until shaped). rings >= 2, sides >= 3.
  static MeshData make(size_t rings, int sides);
  // Moves the strand onto the centres (one per ring), with one radius for all or one per ring.
  // False, and the mesh untouched, when the counts do not fit the mesh.
  static bool shape(MeshData& mesh, std::span<const Vec3> centres, int sides, float radius,
                    std::span<const float> radii = {});
};

}  // namespace platform
