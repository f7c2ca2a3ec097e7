#pragma once
// Builds Bullet shapes from collider geometry (physics internals only).

#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/ColliderShape.h"

namespace platform {

class ShapeFactory {
 public:
  // Rebuilds out for geometry at the given world scale. needConvex asks for a mesh's convex hull
  // (moving bodies and triggers cannot use a triangle mesh).
  static void build(const ColliderGeometry& geometry, Vec3 scale, bool needConvex, ColliderShape& out);

 private:
  static void buildTriangleMesh(const MeshData& mesh, Vec3 scale, ColliderShape& out);
  static void buildConvexHull(const MeshData& mesh, Vec3 scale, ColliderShape& out);
};

}  // namespace platform
