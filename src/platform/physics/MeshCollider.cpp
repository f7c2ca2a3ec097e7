/*
 * Holds a mesh and a convex flag and describes them as a ColliderGeometry. Setters check the new
 * value first and call shapeChanged() once it is stored.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace platform {

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
  t.inherit<Collider>();
  t.field("mesh", &MeshCollider::mesh_);
  t.field("convex", &MeshCollider::convex_);
}

// A refused mesh leaves the earlier one, and the shape made from it, in place.
bool MeshCollider::setMesh(std::shared_ptr<const MeshData> mesh) {
  if (!mesh) {
    Log::error("MeshCollider of \"" + gameObject().name() + "\": no mesh given");
    return false;
  }
  if (std::string problem = ColliderMesh::problemWith(*mesh); !problem.empty()) {
    Log::error("MeshCollider of \"" + gameObject().name() + "\": " + problem);
    return false;
  }
  mesh_ = {std::move(mesh), {}};
  shapeChanged();
  return true;
}

void MeshCollider::setConvex(bool convex) {
  if (convex == convex_) return;
  convex_ = convex;
  shapeChanged();
}

// Without a mesh the kind is None, so callers need not look at the pointer.
ColliderGeometry MeshCollider::geometry() const {
  ColliderGeometry g;
  g.kind = mesh_ ? ColliderGeometry::Kind::Mesh : ColliderGeometry::Kind::None;
  g.mesh = mesh_.mesh;
  g.convex = convex_;
  return g;
}

// A missing mesh only brings a warning; the collider is enabled all the same.
void MeshCollider::onEnable() {
  if (!mesh_) Log::warning("MeshCollider of \"" + gameObject().name() + "\" has no mesh; it collides with nothing");
  Collider::onEnable();
}

REGISTER_TYPE(MeshCollider);

}  // namespace platform
