/*
 * Casts a ray for each touch in turn and moves what a moving finger hits, so several fingers can
 * drag several objects in one frame.
 */
#include "slime_body/MultiTouch.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "slime_body/ScreenRay.h"

using platform::Input;

void MultiTouch::describe(platform::TypeBuilder<MultiTouch>&) {}

bool MultiTouch::onAHand() const {
  const std::string& name = gameObject().name();
  return name == "HandL" || name == "HandR";
}

void MultiTouch::update() {
  if (Input::touchCount() == 0 || !onAHand()) return;
  platform::Camera* camera = platform::Camera::main();
  for (const platform::Touch& touch : Input::touches()) {
    platform::RaycastHit hit;
    if (!ScreenRay::cast(touch.position, hit, 100) || touch.phase != platform::TouchPhase::Moved) continue;
    // The object moved is the one the ray hit, which need not be the one carrying this behaviour.
    hit.transform()->setPosition(camera->screenToWorldPoint({touch.position, 11}));
  }
}

REGISTER_TYPE(MultiTouch);
