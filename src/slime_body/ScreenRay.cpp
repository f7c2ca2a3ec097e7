/*
 * Turns a screen point into a camera ray for the physics raycast; castFromPointer() feeds the
 * pointer's x and y to cast().
 */
#include "slime_body/ScreenRay.h"

#include "platform/camera/Camera.h"
#include "platform/input/Input.h"

using platform::Camera;
using platform::Physics;
using platform::RaycastHit;

bool ScreenRay::cast(platform::Vec2 screen, RaycastHit& hit, float maxDistance) {
  Camera* camera = Camera::main();
  // Without a camera the raycast is not reached, so `hit` stays unchanged.
  return camera && Physics::raycast(camera->screenPointToRay(screen), hit, maxDistance);
}

bool ScreenRay::castFromPointer(RaycastHit& hit, float maxDistance) {
  return cast(platform::Input::mousePosition().xy(), hit, maxDistance);
}
