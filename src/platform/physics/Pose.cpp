/*
 * Copies a transform's position and rotation into one comparable value and tells whether all its
 * numbers are finite.
 */
#include "platform/physics/Pose.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

Pose Pose::of(const Transform& t) { return {t.position(), t.rotation()}; }

bool Pose::finite() const {
  return isFinite(position) && std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
         std::isfinite(rotation.w);
}

}  // namespace platform
