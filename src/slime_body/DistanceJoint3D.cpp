/*
 * Corrects position first and velocity second in each physics step, working from the offset
 * between the two ends; without a body or another end the step is skipped.
 */
#include "slime_body/DistanceJoint3D.h"

#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

using platform::Vec3;

void DistanceJoint3D::describe(platform::TypeBuilder<DistanceJoint3D>& t) {
  t.field("ConnectedRigidbody", &DistanceJoint3D::ConnectedRigidbody)
      .field("DetermineDistanceOnStart", &DistanceJoint3D::DetermineDistanceOnStart)
      .field("Distance", &DistanceJoint3D::Distance)
      .field("Spring", &DistanceJoint3D::Spring)
      .field("Damper", &DistanceJoint3D::Damper);
}

void DistanceJoint3D::awake() { Rigidbody_ = platform::Ref<platform::Rigidbody>(getComponent<platform::Rigidbody>()); }

void DistanceJoint3D::start() {
  const platform::Rigidbody* body = Rigidbody_.get();
  const platform::GameObject* other = ConnectedRigidbody.get();
  if (DetermineDistanceOnStart && body && other) Distance = distance(body->position(), other->transform().position());
}

void DistanceJoint3D::fixedUpdate() {
  platform::Rigidbody* body = Rigidbody_.get();
  const platform::GameObject* other = ConnectedRigidbody.get();
  if (!body || !other) return;
  const Vec3 c = body->position() - other->transform().position();
  const Vec3 along = c.normalized();
  // along points from the other end to the body, so at distance 3 with Distance 2 the body moves
  // by -1 along it, towards the other end.
  body->setPosition(body->position() + along * (Distance - c.length()));
  Vec3 t = c + (body->velocity() + platform::Physics::gravity() * Spring);
  // c is parallel to along, so this projection removes it together with the radial part of
  // velocity and gravity.
  t -= along * dot(t, along);  // only the swing around the other end is left
  // With Damper 5 and a step of 0.02 s the velocity is divided by 1.1.
  body->setVelocity(t / (1 + Damper * platform::Time::fixedDeltaTime()));
}

REGISTER_TYPE(DistanceJoint3D);
