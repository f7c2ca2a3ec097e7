/*
 * Turns collider geometry and a world scale into a Bullet shape held by a ColliderShape. build()
 * drops the old shape, notes scale, offset and convexity, and chooses by kind; a mesh becomes a
 * convex hull or a triangle mesh. The triangle tree is the costly part, so it stays in the
 * ColliderShape and a new scale only needs a new wrapper around it.
 */
#include "platform/physics/ShapeFactory.h"

#include <cmath>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "platform/physics/BulletMath.h"

namespace platform {

ColliderShape::ColliderShape() = default;
ColliderShape::~ColliderShape() {
  shape.reset();  // a scaled mesh refers to the tree, which refers to the triangles
  tree.reset();
  triangles.reset();
}
ColliderShape::ColliderShape(ColliderShape&&) noexcept = default;
ColliderShape& ColliderShape::operator=(ColliderShape&&) noexcept = default;

namespace {

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float largest(Vec3 v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }

}  // namespace

void ShapeFactory::build(const ColliderGeometry& g, Vec3 scale, bool needConvex, ColliderShape& out) {
  if (!isFinite(scale)) scale = Vec3::one();  // never handed to Bullet; rebuilt once the scale is real
  // Goes first because a scaled mesh shape refers to the tree, which buildTriangleMesh() may
  // replace.
  out.shape.reset();
  out.scale = scale;
  out.offset = platform::scale(g.center, scale);
  out.convex = true;
  switch (g.kind) {
    case ColliderGeometry::Kind::None:
      break;
    case ColliderGeometry::Kind::Box:
      // Bullet takes half extents, and a mirroring scale must not make them negative: size 2 at
      // scale -3 gives 3.
      out.shape = std::make_unique<btBoxShape>(toBt(absolute(platform::scale(g.size, scale)) * 0.5f));
      break;
    case ColliderGeometry::Kind::Sphere:
      // A Bullet sphere has a single radius, so the largest axis decides: radius 0.5 at scale (1,
      // -4, 2) gives 2.
      out.shape = std::make_unique<btSphereShape>(g.radius * largest(scale));
      break;
    case ColliderGeometry::Kind::Mesh:
      out.offset = {};
      if (needConvex || g.convex)
        buildConvexHull(*g.mesh, scale, out);
      else
        buildTriangleMesh(*g.mesh, scale, out);
      break;
  }
}

void ShapeFactory::buildTriangleMesh(const MeshData& mesh, Vec3 scale, ColliderShape& out) {
  // The tree is reused as long as it was built from the same mesh object at the same version;
  // changed positions or indices need a new version to be noticed.
  if (out.treeMesh != &mesh || out.treeVersion != mesh.version || !out.tree) {
    // The tree reads the vertex and index arrays through raw pointers, so it has to go before they
    // are refilled.
    out.tree.reset();
    const size_t triangleCount = mesh.indices.size() / 3;
    out.vertices.resize(mesh.positions.size() * 3);
    for (size_t v = 0; v < mesh.positions.size(); ++v) {
      out.vertices[v * 3] = mesh.positions[v].x;
      out.vertices[v * 3 + 1] = mesh.positions[v].y;
      out.vertices[v * 3 + 2] = mesh.positions[v].z;
    }
    // Indices that do not fill a triangle are dropped: 7 indices make 2 triangles and 6 are kept.
    out.indices.assign(mesh.indices.begin(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(triangleCount * 3));
    out.triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangleCount), out.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh.positions.size()), out.vertices.data(), static_cast<int>(3 * sizeof(float)));
    out.tree = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
    out.treeMesh = &mesh;
    out.treeVersion = mesh.version;
  }
  out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(out.tree.get(), toBt(absolute(scale)));
  out.convex = false;
}

void ShapeFactory::buildConvexHull(const MeshData& mesh, Vec3 scale, ColliderShape& out) {
  auto hull = std::make_unique<btConvexHullShape>();
  // Passing false puts off the bounding box, which is then computed once after the loop instead of
  // for every point.
  for (const Vec3& p : mesh.positions) hull->addPoint(toBt(p), false);
  hull->recalcLocalAabb();
  hull->setLocalScaling(toBt(absolute(scale)));
  out.shape = std::move(hull);
}

}  // namespace platform
