/*
 * Builds the blob by scaling an icosphere and flattening its lower part.
 */
#include "slime_body/meshes/SlimeBlob.h"

#include "platform/mesh/Icosphere.h"
#include "platform/mesh/NormalRecalculator.h"

namespace platform {

MeshData makeSlimeBlob(const SlimeBlobShape& shape) {
  MeshData mesh = makeIcosphere(shape.subdivisions, 0.5f);
  // With the defaults the floor is at -0.35 + 0.14 = -0.21, and the lowest point moves from -0.35
  // to -0.231.
  const float floorY = -0.5f * shape.size.y + shape.base * shape.size.y;
  for (Vec3& p : mesh.positions) {
    p = {p.x * shape.size.x, p.y * shape.size.y, p.z * shape.size.z};
    // The underside is pressed almost flat against the floor.
    if (p.y < floorY) p.y = floorY + (p.y - floorY) * 0.15f;
  }
  NormalRecalculator().recalculate(mesh);
  return mesh;
}

}  // namespace platform
