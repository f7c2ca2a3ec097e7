/*
 * Compares the pointer with its position one frame earlier while the button is held.
 */
#include "DetermineIsMouseMoving.h"

#include "platform/input/Input.h"

using namespace platform;

void DetermineIsMouseMoving::describe(TypeBuilder<DetermineIsMouseMoving>& t) {
  t.field("threshold", &DetermineIsMouseMoving::threshold);
}

void DetermineIsMouseMoving::update() {
  // Starting from the press point makes the first distance 0, so a jump between touches isn't
  // movement.
  if (Input::getMouseButtonDown(0)) currentMousePos = Input::mousePosition();
  if (!Input::getMouseButton(0)) return;
  Vec3 now = Input::mousePosition();
  isMouseMoving = distance(currentMousePos, now) > threshold;
  currentMousePos = now;
}

REGISTER_TYPE(DetermineIsMouseMoving);
