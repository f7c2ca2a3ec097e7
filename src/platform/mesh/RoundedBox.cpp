#include "platform/mesh/RoundedBox.h"

#include <algorithm>
#include <cmath>

#include "platform/mesh/Icosphere.h"
#include "platform/mesh/NormalRecalculator.h"

namespace platform {

MeshData makeRoundedBox(const RoundedBoxShape& shape) {
  MeshData mesh = makeIcosphere(shape.subdivisions, 0.5f);
  const float toCube = 1 - std::clamp(shape.roundness, 0.0f, 1.0f);
  for (Vec3& p : mesh.positions) {
    // Part of the way from the sphere to the cube around it.
    const float largest = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    const Vec3 onCube = p * (0.5f / largest);
    p = scale(lerp(p, onCube, toCube), shape.size);
  }
  NormalRecalculator().recalculate(mesh);
  mesh.name = "RoundedBox";
  return mesh;
}

}  // namespace platform
