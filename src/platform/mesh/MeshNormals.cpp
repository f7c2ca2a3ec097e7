/*
 * Sums unnormalised face normals at each corner, then scales the sums to unit length.
 */
#include "platform/mesh/MeshNormals.h"

namespace platform {

// The length is twice the area: edges (2,0,0) and (0,3,0) give (0,0,6) for area 3.
Vec3 triangleNormal(Vec3 a, Vec3 b, Vec3 c) { return cross(b - a, c - a); }

void computeSmoothNormals(std::span<const Vec3> positions, std::span<const uint32_t> indices, std::vector<Vec3>& out) {
  out.assign(positions.size(), Vec3{});
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
    if (i0 >= positions.size() || i1 >= positions.size() || i2 >= positions.size()) continue;
    const Vec3 n = triangleNormal(positions[i0], positions[i1], positions[i2]);
    out[i0] += n;
    out[i1] += n;
    out[i2] += n;
  }
  for (Vec3& n : out) n = n.normalized();
}

}  // namespace platform
