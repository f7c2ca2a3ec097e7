#pragma once
// A jelly wobble of the sprite on the same object: it squashes and stretches around its pivot,
// faster with `speed` and deeper with `heat` (both grow the wobble). Only the drawing moves; the
// object's transform and collider stay put.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

class JellyWobble : public Component {
 public:
  float speed = 1.0f;
  float heat = 1.0f;

  static void describe(TypeBuilder<JellyWobble>& t);
  // How far the sprite squashes at most (0 = still), from speed and heat.
  float amplitude() const;
  // The sprite-space squash at game time t: x and y scale in opposite directions.
  Vec2 squashAt(double time) const;
  // Applied between the object's world matrix and the sprite quad.
  Mat4 drawMatrixAt(double time) const;
  void dump(nlohmann::json& out) const override;
};

}  // namespace platform
