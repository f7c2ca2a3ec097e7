/*
 * Each frame the pointer is held, its last and current screen points are cast onto a plane through
 * the object, and the object moves by the difference. The first held frame only records the point,
 * so the object does not jump to the finger. Letting go or blocked game input ends the drag.
 */
#include "platform/gesture/FingerDragTranslate.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace platform {

void FingerDragTranslate::describe(TypeBuilder<FingerDragTranslate>& t) {
  t.field("Sensitivity", &FingerDragTranslate::Sensitivity)
      .field("planeNormal", &FingerDragTranslate::planeNormal)
      .field("clampToBounds", &FingerDragTranslate::clampToBounds)
      .field("boundsMin", &FingerDragTranslate::boundsMin)
      .field("boundsMax", &FingerDragTranslate::boundsMax);
}

bool FingerDragTranslate::pointOnPlane(const Camera& camera, Vec2 screen, Vec3& out) const {
  const Ray ray = camera.screenPointToRay(screen);
  Vec3 normal = planeNormal.sqrLength() > 1e-8f ? planeNormal.normalized() : camera.gameObject().transform().forward();
  const float facing = dot(ray.direction, normal);
  if (std::fabs(facing) < 1e-4f) return false;  // the plane is seen edge-on
  // The normal may point either way, since a flipped one changes the sign of both dividend and
  // divisor. An object 10 units straight ahead gives 10; zero or less means the plane is not in
  // front of the ray.
  const float distance = dot(transform().position() - ray.origin, normal) / facing;
  if (distance <= 0) return false;
  out = ray.getPoint(distance);
  return true;
}

void FingerDragTranslate::update() {
  if (!Input::getMouseButton(0) || Input::gameInputBlocked()) {
    dragging_ = false;
    return;
  }
  const Vec2 screen = Input::mousePosition().xy();
  if (!dragging_) {  // the press frame, or the first frame after being enabled with the finger down
    dragging_ = true;
    lastScreen_ = screen;
    return;
  }
  const Camera* camera = Camera::main();
  Vec3 from, to;
  // Both points are found before the object moves, so they lie on the same plane and their
  // difference runs along it.
  if (camera && pointOnPlane(*camera, lastScreen_, from) && pointOnPlane(*camera, screen, to)) {
    Vec3 next = transform().position() + (to - from) * Sensitivity;
    if (clampToBounds)
      for (int axis = 0; axis < 3; ++axis) next[axis] = std::clamp(next[axis], boundsMin[axis], boundsMax[axis]);
    transform().setPosition(next);
  }
  // Moves on even when no plane point was found, so the skipped motion is not made up in a later
  // jump.
  lastScreen_ = screen;
}

void FingerDragTranslate::dump(nlohmann::json& out) const {
  out["Sensitivity"] = Sensitivity;
  out["dragging"] = dragging_;
}

REGISTER_TYPE(FingerDragTranslate);

}  // namespace platform
