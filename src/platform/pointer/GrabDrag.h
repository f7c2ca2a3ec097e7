#pragma once
// Screen-to-world drag with a grab offset: the pointer's screen position is turned into a world
// point at a fixed depth (only the z of the depth point is read), and the dragged object keeps the
// offset it had from that point at the press, so it does not jump under the finger.

#include "platform/core/Math.h"

namespace platform {

class GrabDrag {
 public:
  // The pointer's world point at `depth` through the main camera; the screen point itself when
  // there is no main camera (nothing to convert with).
  static Vec3 pointerWorld(Vec3 screenPointer, float depth);

  // At the press: remembers object position minus the pointer's world point.
  void begin(Vec3 objectWorldPosition, Vec3 screenPointer, float depth);
  // On a drag frame: where the object goes (pointer world point plus the grab offset).
  Vec3 follow(Vec3 screenPointer, float depth) const;

  Vec3 offset() const { return offset_; }
  void setOffset(Vec3 offset) { offset_ = offset; }

 private:
  Vec3 offset_;
};

// A drop rectangle in world units, x range and y range as (low, high). Every comparison is strict:
// a point exactly on an edge is outside.
struct DropArea {
  Vec2 xRange;
  Vec2 yRange;
  bool contains(float x, float y) const {
    return xRange.x < x && x < xRange.y && yRange.x < y && y < yRange.y;
  }
};

}  // namespace platform
