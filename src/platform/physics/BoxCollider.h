#pragma once
// A box: centre and size in the object's own units.

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  static void describe(TypeBuilder<BoxCollider>& t);

  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);
  Vec3 size() const { return size_; }
  // Every part must be positive; anything else is refused with an error line.
  void setSize(Vec3 size);

  ColliderGeometry geometry() const override;

 private:
  Vec3 center_;
  Vec3 size_{1, 1, 1};
};

}  // namespace platform
