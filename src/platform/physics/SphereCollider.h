#pragma once
// A sphere: centre and radius in the object's own units (the largest axis of the scale applies).

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  static void describe(TypeBuilder<SphereCollider>& t);

  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);
  float radius() const { return radius_; }
  // Must be positive; anything else is refused with an error line.
  void setRadius(float radius);

  ColliderGeometry geometry() const override;

 private:
  Vec3 center_;
  float radius_ = 0.5f;
};

}  // namespace platform
