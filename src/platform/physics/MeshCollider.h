#pragma once
// Triangles of a mesh, for static and kinematic objects (floors, bowls). On a moving body, or as a
// trigger, the mesh's convex hull stands in for it.

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderMesh.h"

namespace platform {

class MeshCollider : public Collider {
 public:
  static void describe(TypeBuilder<MeshCollider>& t);

  const std::shared_ptr<const MeshData>& mesh() const { return mesh_.mesh; }
  // A mesh without usable triangles is refused with an error line (false).
  bool setMesh(std::shared_ptr<const MeshData> mesh);
  bool convex() const { return convex_; }
  void setConvex(bool convex);

  ColliderGeometry geometry() const override;
  void onEnable() override;

 private:
  ColliderMesh mesh_;
  bool convex_ = false;
};

}  // namespace platform
