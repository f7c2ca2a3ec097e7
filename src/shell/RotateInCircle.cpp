/*
 * Scales each turn by the frame's time, so the speed does not depend on the frame rate.
 */
#include "RotateInCircle.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"

using namespace platform;

void RotateInCircle::update() { transform().rotate(Vec3{0, 0, 50 * Time::deltaTime()}); }

REGISTER_TYPE(RotateInCircle);
