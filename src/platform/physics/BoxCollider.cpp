/*
 * Holds a box's centre and size and hands them out as unscaled geometry. Field data and setters
 * apply the same limits, but a setter logs an error and keeps the old value, and an accepted value
 * is reported through shapeChanged().
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace platform {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  t.inherit<Collider>();
  t.field("center", &BoxCollider::center_, [](Vec3 v) { return isFinite(v) ? "" : "expected finite numbers"; });
  t.field("size", &BoxCollider::size_, [](Vec3 v) { return mustBePositive(v); });
}

void BoxCollider::setCenter(Vec3 center) {
  if (!isFinite(center)) {
    Log::error("BoxCollider of \"" + gameObject().name() + "\": the centre must be finite");
    return;
  }
  center_ = center;
  shapeChanged();
}

void BoxCollider::setSize(Vec3 size) {
  if (std::string problem = mustBePositive(size); !problem.empty()) {
    Log::error("BoxCollider of \"" + gameObject().name() + "\": " + problem);
    return;
  }
  size_ = size;
  shapeChanged();
}

// Radius, mesh and convex keep their defaults, as a box is described by its centre and size alone.
ColliderGeometry BoxCollider::geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Box;
  g.center = center_;
  g.size = size_;
  return g;
}

REGISTER_TYPE(BoxCollider);

}  // namespace platform
