/*
 * Logs the pointer's movement while the primary button is held, and moves the object to the
 * pointer when dragged. The two paths are independent: update() keeps startPos and changingPos for
 * the log, while onPointerDrag() reads the pointer afresh.
 */
#include "slime_body/ScaleObjectwithDistance.h"

#include <cstdio>

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

using platform::Input;
using platform::Vec3;

namespace {

// Two decimals per component, as in (1.00, 2.50, 0.00). snprintf cuts a longer result to 95
// characters plus the terminator, so the buffer cannot overflow.
std::string text(Vec3 v) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buffer;
}

}  // namespace

void ScaleObjectwithDistance::describe(platform::TypeBuilder<ScaleObjectwithDistance>& t) {
  t.field("EndPos", &ScaleObjectwithDistance::EndPos);
}

void ScaleObjectwithDistance::update() {
  // Stored before the line is logged, so the frame of the press reports distance 0.
  if (Input::getMouseButtonDown(0)) startPos = Input::mousePosition();
  if (!Input::getMouseButton(0)) return;
  changingPos = Input::mousePosition();
  platform::Log::info("start " + text(startPos) + " now " + text(changingPos) + " distance " +
                      std::to_string(distance(startPos, changingPos)) + " moved " + text(changingPos - startPos) +
                      " start above end " + std::to_string(startPos.y - EndPos.y));
}

void ScaleObjectwithDistance::onPointerDrag() {
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return;
  const Vec3 pointer = Input::mousePosition();
  transform().setPosition(camera->screenToWorldPoint({pointer.x, pointer.y, 0}));
  platform::Log::info("Move");
}

REGISTER_TYPE(ScaleObjectwithDistance);
