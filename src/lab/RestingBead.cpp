/*
 * Times how long a bead has been still and puts its body to sleep. update does all the work and
 * skips a missing or sleeping body.
 */
#include "lab/RestingBead.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

using namespace platform;

void RestingBead::describe(TypeBuilder<RestingBead>& t) {
  t.field("restSeconds", &RestingBead::restSeconds)
      .field("stillSpeed", &RestingBead::stillSpeed)
      .field("stillSpin", &RestingBead::stillSpin)
      .field("lostBelow", &RestingBead::lostBelow);
}

void RestingBead::update() {
  auto* body = gameObject().getComponent<Rigidbody>();
  if (!body || body->isSleeping()) return;
  if (transform().position().y < lostBelow) {
    gameObject().world().destroy(gameObject());
    return;
  }
  const bool still = body->velocity().length() < stillSpeed && body->angularVelocity().length() < stillSpin;
  // One frame at or above either limit starts the count again from 0. At 60 frames a second the
  // default half second needs about 30 still frames in a row.
  stillFor_ = still ? stillFor_ + Time::deltaTime() : 0;
  if (stillFor_ >= restSeconds) body->sleep();
}

REGISTER_TYPE(RestingBead);
