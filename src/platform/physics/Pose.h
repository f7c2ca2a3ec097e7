#pragma once
// A world pose as last seen by the physics world, to notice when a script moved a transform.

#include "platform/core/Math.h"

namespace platform {

class Transform;

struct Pose {
  Vec3 position;
  Quat rotation;

  static Pose of(const Transform& transform);
  bool operator==(const Pose&) const = default;
  bool finite() const;
};

}  // namespace platform
