#pragma once
// A sphere of near-equal triangles: an icosahedron whose faces are split in four, `subdivisions`
// times, with every new vertex pushed out to the sphere. Vertices are shared between the
// triangles that meet at them, so a deformer moving one vertex moves the surface, not a shard.

#include <cstddef>

#include "platform/mesh/MeshData.h"

namespace platform {

constexpr int kMaxIcosphereSubdivisions = 8;  // 655,362 vertices; past that indices stop being cheap

// 10 * 4^n + 2: 2,562 for n = 4, 10,242 for n = 5, 40,962 for n = 6.
constexpr size_t icosphereVertexCount(int subdivisions) {
  return 10 * (size_t{1} << (2 * subdivisions)) + 2;
}
constexpr size_t icosphereTriangleCount(int subdivisions) { return 20 * (size_t{1} << (2 * subdivisions)); }

// Centred on the origin. `subdivisions` is clamped to 0..kMaxIcosphereSubdivisions.
// Triangles are clockwise seen from outside (our world is left-handed), so cross(b - a, c - a)
// points outwards. Normals are the exact radial ones; uvs are longitude/latitude, and since the
// seam vertices are shared, the one column of triangles that crosses the seam wraps the texture.
// Vertices are numbered in the order the triangles first use them, which keeps neighbours close
// in memory for per-vertex passes.
MeshData makeIcosphere(int subdivisions, float radius);

}  // namespace platform
