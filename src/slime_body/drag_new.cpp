/*
 * Moves a target object with the pointer while a drag is on. Alternate() hands over the target and
 * lets DepthGrab record screenPosition and offset; on later frames dragTarget() gives these back
 * to DepthGrab to work out where the target belongs. isMouseDrag follows the primary button and
 * gates the movement.
 */
#include "slime_body/drag_new.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "slime_body/DepthGrab.h"

using platform::Input;
using platform::Vec3;

void drag_new::describe(platform::TypeBuilder<drag_new>& t) {
  t.field("isMouseDrag", &drag_new::isMouseDrag)
      .field("target", &drag_new::target)
      .field("firstRun", &drag_new::firstRun)
      .op("Alternate", &drag_new::AlternateNamed);
}

void drag_new::Alternate(platform::GameObject& obj) {
  isMouseDrag = true;
  target = platform::Ref<platform::GameObject>(&obj);
  DepthGrab::grab(obj.transform().position(), Input::mousePosition().xy(), screenPosition, offset);
}

void drag_new::AlternateNamed(const std::string& objectName) {
  if (platform::GameObject* obj = platform::World::current().find(objectName))
    Alternate(*obj);
  else
    platform::Log::warning("drag_new: no object \"" + objectName + "\" to hand over");
}

// Dragging counts as on from the start, so a target can follow before any press is seen, until the
// first release.
void drag_new::start() { isMouseDrag = true; }

void drag_new::dragTarget() {
  Vec3 p;
  if (!DepthGrab::follow(Input::mousePosition().xy(), screenPosition, offset, p)) return;
  prePosY = Input::mousePosition().y;
  platform::Transform& moved = target->transform();
  // The first step takes the whole position; later ones change just the height, and only below 20.
  // A p.y of 12 moves the target to height 12, while 25 leaves it where it is. Alternate() does
  // not clear firstRun, so a newly handed-over target does not get another full step.
  if (!firstRun) {
    moved.setPosition(p);
    firstRun = true;
  } else if (p.y < 20) {
    const Vec3 at = moved.position();
    moved.setPosition({at.x, p.y, at.z});
  }
  platform::Log::info("1");
}

void drag_new::update() {
  if (Input::getMouseButtonDown(0)) isMouseDrag = true;
  // Returns at once, so the target does not move in the frame of the release.
  if (Input::getMouseButtonUp(0)) {
    isMouseDrag = false;
    return;
  }
  if (isMouseDrag && target) dragTarget();
}

REGISTER_TYPE(drag_new);
