/*
 * Tilts the button to one side, then starts an endless ping-pong tween towards the other.
 */
#include "ButtonRotation.h"

#include "platform/core/GameObject.h"
#include "platform/tween/LegacyTween.h"

using namespace platform;

void ButtonRotation::describe(TypeBuilder<ButtonRotation>& t) {
  t.field("rotationValue", &ButtonRotation::rotationValue).field("time", &ButtonRotation::time);
}

void ButtonRotation::start() {
  // The tilt must come before the tween, which starts from the current pose: with -20, a button at
  // 0 degrees first turns to 20, then swings to -20.
  transform().rotate(Vec3{0, 0, -rotationValue});
  LegacyRotation swing;
  swing.z = rotationValue;
  swing.time = time;
  swing.ease = Ease::Linear;
  swing.loop = LegacyLoop::PingPong;
  LegacyTween::rotateTo(gameObject(), swing);
}

REGISTER_TYPE(ButtonRotation);
