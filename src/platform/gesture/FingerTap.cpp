/*
 * Remembers where and when the pointer went down, then decides at the release whether it was a
 * tap. A press that misses the object under `onSelfOnly` is never armed, so its release is
 * ignored. Code listeners hear of a tap before the scene calls.
 */
#include "platform/gesture/FingerTap.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace platform {

void FingerTap::describe(TypeBuilder<FingerTap>& t) {
  t.field("maxSeconds", &FingerTap::maxSeconds)
      .field("maxMovePixels", &FingerTap::maxMovePixels)
      .field("onSelfOnly", &FingerTap::onSelfOnly)
      .field("onTap", &FingerTap::onTap);
}

bool FingerTap::pressHitsSelf(Vec2 screen) const {
  const Camera* camera = Camera::main();
  RaycastHit hit;
  if (!camera || !Physics::raycast(camera->screenPointToRay(screen), hit)) return false;
  const Transform* t = hit.transform();
  // The first collider hit decides: another object in front of this one takes the press.
  return t && (t == &transform() || t->isChildOf(transform()));
}

void FingerTap::update() {
  if (Input::gameInputBlocked()) {
    pressed_ = false;
    return;
  }
  const Vec2 screen = Input::mousePosition().xy();
  if (Input::getMouseButtonDown(0)) {
    pressed_ = !onSelfOnly || pressHitsSelf(screen);
    pressScreen_ = screen;
    pressTime_ = Time::time();
    return;
  }
  if (!pressed_ || !Input::getMouseButtonUp(0)) return;
  // Disarmed before the limits are checked, so a press that was too long or moved too far is used
  // up too.
  pressed_ = false;
  // Only the two end points are compared; a finger that strayed and came back still taps.
  if (Time::time() - pressTime_ > maxSeconds || (screen - pressScreen_).length() > maxMovePixels) return;
  ++taps_;
  Tapped.raise(screen);
  for (const ui::ButtonCall& call : onTap) call.invoke();
}

void FingerTap::dump(nlohmann::json& out) const { out["taps"] = taps_; }

REGISTER_TYPE(FingerTap);

}  // namespace platform
