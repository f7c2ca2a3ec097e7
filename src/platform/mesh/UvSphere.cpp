/*
 * Lays out a grid of vertices, rings + 1 rows from the top pole to the bottom and segments + 1
 * columns around, then joins neighbouring rows with triangles. The last column repeats the first
 * position with u = 1, which keeps the texture from running backwards across the seam. The
 * defaults give 25 * 49 = 1225 vertices.
 */
#include "platform/mesh/UvSphere.h"

#include <algorithm>

namespace platform {

MeshData makeUvSphere(const UvSphereShape& shape) {
  const int segments = std::max(shape.segments, 3), rings = std::max(shape.rings, 2);
  MeshData mesh;
  mesh.name = "UvSphere";
  const size_t vertexCount = static_cast<size_t>(rings + 1) * static_cast<size_t>(segments + 1);
  mesh.positions.reserve(vertexCount);
  mesh.normals.reserve(vertexCount);
  mesh.uvs.reserve(vertexCount);
  for (int i = 0; i <= rings; ++i) {
    const float theta = kPi * static_cast<float>(i) / static_cast<float>(rings);  // 0 at the top
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      mesh.positions.push_back(n * shape.radius);
      mesh.normals.push_back(n);
      mesh.uvs.push_back({static_cast<float>(j) / static_cast<float>(segments),
                          1 - static_cast<float>(i) / static_cast<float>(rings)});
    }
  }
  auto at = [segments](int ring, int seg) { return static_cast<uint32_t>(ring * (segments + 1) + seg); };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      // Seen from outside, a is upper left, b upper right, c lower left, d lower right.
      const uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
      // All vertices of a pole row share one position, so the triangle with two corners there
      // would have no area. The top row skips this one and the bottom row the other.
      if (i != 0) mesh.indices.insert(mesh.indices.end(), {a, b, d});
      if (i != rings - 1) mesh.indices.insert(mesh.indices.end(), {a, d, c});
    }
  mesh.markChanged();
  return mesh;
}

}  // namespace platform
