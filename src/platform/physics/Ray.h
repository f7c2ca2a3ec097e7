#pragma once
// A half-line: an origin and a unit direction.

#include "platform/core/Math.h"

namespace platform {

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};

  Ray() = default;
  Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.normalized()) {}
  Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
