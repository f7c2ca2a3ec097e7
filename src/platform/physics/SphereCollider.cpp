/*
 * Holds the centre and radius of a sphere and hands them out as ColliderGeometry. Both setters
 * check the value first: a bad one is logged and changes nothing, a good one is stored before
 * shapeChanged(), so that geometry() already gives the new sphere.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace platform {

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
  t.inherit<Collider>();
  t.field("center", &SphereCollider::center_, [](Vec3 v) { return isFinite(v) ? "" : "expected finite numbers"; });
  t.field("radius", &SphereCollider::radius_, [](float v) { return mustBePositive(v); });
}

void SphereCollider::setCenter(Vec3 center) {
  if (!isFinite(center)) {
    Log::error("SphereCollider of \"" + gameObject().name() + "\": the centre must be finite");
    return;
  }
  center_ = center;
  shapeChanged();
}

void SphereCollider::setRadius(float radius) {
  if (std::string problem = mustBePositive(radius); !problem.empty()) {
    Log::error("SphereCollider of \"" + gameObject().name() + "\": the radius " + problem);
    return;
  }
  radius_ = radius;
  shapeChanged();
}

// No scale is applied here; ShapeFactory multiplies it in when it builds the Bullet shape.
ColliderGeometry SphereCollider::geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Sphere;
  g.center = center_;
  g.radius = radius_;
  return g;
}

REGISTER_TYPE(SphereCollider);

}  // namespace platform
