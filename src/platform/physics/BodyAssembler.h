#pragma once
// Turns a body's colliders and settings into its Bullet shape and state (physics internals only).

#include "platform/core/Math.h"

class btCollisionShape;

namespace platform {

struct BodyProxy;

class BodyAssembler {
 public:
  // Builds the shapes of the body's solid colliders and the one shape the body carries:
  // nothing, a single shape turning about its centre, or several about their mean centre.
  static btCollisionShape* assembleShape(BodyProxy& b);
  // Mass, kinematic or not, drag, gravity, frozen rotation, surface and velocities.
  static void applySettings(BodyProxy& b, Vec3 gravity, Vec3 velocity, Vec3 angularVelocity);
  // A transform between the body's object and one of its child colliders has moved.
  static bool linksMoved(const BodyProxy& b);

 private:
  static void recordLinks(BodyProxy& b);
};

}  // namespace platform
