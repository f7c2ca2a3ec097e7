/*
 * Tilts its object once, then lets an endless ping-pong tween swing it about z.
 */
#include "DemoSwing.h"

#include "platform/tween/LegacyTween.h"

using namespace platform;

void DemoSwing::describe(TypeBuilder<DemoSwing>& t) {
  t.field("rotationValue", &DemoSwing::rotationValue).field("time", &DemoSwing::time);
}

void DemoSwing::start() {
  // With the default -20 an unrotated object first tips to +20, then swings to -20 and back.
  transform().rotate({0, 0, -rotationValue});
  LegacyTween::rotateTo(gameObject(), {.z = rotationValue, .time = time, .loop = LegacyLoop::PingPong});
}

REGISTER_TYPE(DemoSwing);
