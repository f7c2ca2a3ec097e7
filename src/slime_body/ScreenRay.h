#pragma once
// The touch ray every slime behaviour casts: from the main camera through a screen point into
// the physics scene (default layers). No main camera counts as a miss.

#include "platform/core/Math.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

class ScreenRay {
 public:
  static bool cast(platform::Vec2 screen, platform::RaycastHit& hit,
                   float maxDistance = platform::Physics::kUnlimited);
  // Through the primary pointer's position.
  static bool castFromPointer(platform::RaycastHit& hit, float maxDistance = platform::Physics::kUnlimited);
};
