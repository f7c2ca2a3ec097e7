#pragma once
// Smooth vertex normals from triangles. Front faces are clockwise as seen by the camera (the
// world is left-handed), so a triangle (a, b, c) faces along cross(b - a, c - a).

#include <span>
#include <vector>

#include "platform/mesh/MeshData.h"

namespace platform {

Vec3 triangleNormal(Vec3 a, Vec3 b, Vec3 c);  // area-weighted, not normalised

// Area-weighted average of the faces around each vertex, for arrays that are not a whole mesh
// (blend-shape targets). Meshes edited every frame use NormalRecalculator, which plans once. `out` is resized to positions.size()
// (no allocation when it already has that size), so soft bodies can call it every frame.
void computeSmoothNormals(std::span<const Vec3> positions, std::span<const uint32_t> indices, std::vector<Vec3>& out);

}  // namespace platform
