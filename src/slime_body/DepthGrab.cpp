/*
 * Converts between screen and world through the main camera; the caller keeps the two values grab
 * fills in and hands them back to follow.
 */
#include "slime_body/DepthGrab.h"

#include "platform/camera/Camera.h"

using platform::Camera;
using platform::Vec3;

bool DepthGrab::grab(Vec3 objectPosition, platform::Vec2 pointer, Vec3& screenPosition, Vec3& offset) {
  const Camera* camera = Camera::main();
  if (!camera) return false;
  screenPosition = camera->worldToScreenPoint(objectPosition);
  // Object at x 5, pointer's point at x 4: the offset is 1, and a pointer later at x 7 puts the
  // object at 8.
  offset = objectPosition - camera->screenToWorldPoint({pointer, screenPosition.z});
  return true;
}

bool DepthGrab::follow(platform::Vec2 pointer, Vec3 screenPosition, Vec3 offset, Vec3& worldPoint) {
  const Camera* camera = Camera::main();
  if (!camera) return false;
  worldPoint = camera->screenToWorldPoint({pointer, screenPosition.z}) + offset;
  return true;
}
