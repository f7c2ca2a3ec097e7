#pragma once
// The grab that keeps an object's depth: at grab time the object's depth in front of the camera
// and its offset from the pointer's world point at that depth are taken; afterwards the pointer
// is turned back into a world point at the same depth and the offset added, so the object moves
// in its own plane and does not jump to the finger. Without a main camera nothing is grabbed.

#include "platform/core/Math.h"

class DepthGrab {
 public:
  // screenPosition: the object's screen point (x, y pixels, z its depth); offset: object minus
  // the pointer's world point at that depth.
  static bool grab(platform::Vec3 objectPosition, platform::Vec2 pointer, platform::Vec3& screenPosition,
                   platform::Vec3& offset);
  static bool follow(platform::Vec2 pointer, platform::Vec3 screenPosition, platform::Vec3 offset,
                     platform::Vec3& worldPoint);
};
