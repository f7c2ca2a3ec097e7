/*
 * While button 0 is held, moves this object to the pointer's world position with z set to 0;
 * without a main camera it stays put.
 */
#include "TouchMousePosition.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

using namespace platform;

void TouchMousePosition::update() {
  if (!Input::getMouseButton(0)) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  Vec3 p = Input::mousePosition();
  Vec3 world = cam->screenToWorldPoint({p.x, p.y, 0});
  transform().setPosition({world.x, world.y, 0});
}

REGISTER_TYPE(TouchMousePosition);
