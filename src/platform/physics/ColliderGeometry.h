#pragma once
// The shape a collider stands for, in its object's own units (before the object's scale).

#include <memory>

#include "platform/core/Math.h"
#include "platform/mesh/MeshData.h"

namespace platform {

struct ColliderGeometry {
  enum class Kind { None, Box, Sphere, Mesh };
  Kind kind = Kind::None;
  Vec3 center;
  Vec3 size{1, 1, 1};  // box
  float radius = 0.5f; // sphere
  std::shared_ptr<const MeshData> mesh;
  bool convex = false; // mesh: use its convex hull
};

}  // namespace platform
