/*
 * Scales the body's linear and angular velocity by the same factor in each physics step.
 */
#include "slime_body/FrictionJoint3D.h"

#include "platform/core/GameObject.h"

void FrictionJoint3D::describe(platform::TypeBuilder<FrictionJoint3D>& t) { t.field("Friction", &FrictionJoint3D::Friction); }

void FrictionJoint3D::awake() { Rigidbody_ = platform::Ref<platform::Rigidbody>(getComponent<platform::Rigidbody>()); }

void FrictionJoint3D::fixedUpdate() {
  platform::Rigidbody* body = Rigidbody_.get();
  if (!body) return;
  // With Friction 0.1 a speed of 10 becomes 9, then 8.1; more steps per second slow the body
  // sooner.
  const float kept = 1 - Friction;
  body->setVelocity(body->velocity() * kept);
  body->setAngularVelocity(body->angularVelocity() * kept);
}

REGISTER_TYPE(FrictionJoint3D);
