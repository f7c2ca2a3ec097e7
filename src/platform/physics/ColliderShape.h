#pragma once
// A collider's Bullet shape at its object's world scale (physics internals only).

#include <memory>
#include <vector>

#include "platform/core/Math.h"

class btCollisionShape;
class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace platform {

struct MeshData;

struct ColliderShape {
  ColliderShape();
  ~ColliderShape();
  ColliderShape(ColliderShape&&) noexcept;
  ColliderShape& operator=(ColliderShape&&) noexcept;

  // Kept across rebuilds of the same mesh so a change of scale does not rebuild the tree.
  // The mesh's own vertex and index arrays handed to Bullet as they are: no search for duplicate
  // vertices, which costs a pass over every earlier vertex per vertex on big meshes.
  std::vector<float> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
  const MeshData* treeMesh = nullptr;
  uint64_t treeVersion = 0;

  std::unique_ptr<btCollisionShape> shape;  // null when the collider has nothing to collide with
  Vec3 scale{1, 1, 1};  // the object's lossy scale the shape was built for
  Vec3 offset;          // the shape's centre from the object's origin, in world units along the object's axes
  bool convex = true;   // false for triangle meshes, which only static and kinematic bodies can carry
};

}  // namespace platform
