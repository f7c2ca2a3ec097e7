/*
 * Dragging in world space: begin stores the grab offset that follow adds back, so begin or
 * setOffset comes first.
 */
#include "platform/pointer/GrabDrag.h"

#include "platform/camera/Camera.h"

namespace platform {

Vec3 GrabDrag::pointerWorld(Vec3 screenPointer, float depth) {
  Camera* cam = Camera::main();
  Vec3 screen{screenPointer.x, screenPointer.y, depth};
  return cam ? cam->screenToWorldPoint(screen) : screen;
}

void GrabDrag::begin(Vec3 objectWorldPosition, Vec3 screenPointer, float depth) {
  // Object at x 5 and pointer at 4 give offset 1, so a pointer at 7 puts the object at 8.
  offset_ = objectWorldPosition - pointerWorld(screenPointer, depth);
}

Vec3 GrabDrag::follow(Vec3 screenPointer, float depth) const {
  return pointerWorld(screenPointer, depth) + offset_;
}

}  // namespace platform
