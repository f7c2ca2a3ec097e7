/*
 * Writes landings, trigger entries and presses to the log, and turns a completed tap into an
 * upward hop.
 */
#include "DemoBouncyBall.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

void DemoBouncyBall::describe(TypeBuilder<DemoBouncyBall>& t) { t.field("hop", &DemoBouncyBall::hop); }

void DemoBouncyBall::onCollisionEnter(const Collision& collision) {
  Log::info(gameObject().name() + " landed on " + collision.gameObject().name());
}

void DemoBouncyBall::onTriggerEnter(Collider& other) {
  Log::info(gameObject().name() + " splashed into " + other.gameObject().name());
}

void DemoBouncyBall::onPointerDown() { Log::info(gameObject().name() + " pressed"); }

void DemoBouncyBall::onPointerUpAsButton() {
  Log::info(gameObject().name() + " tapped");
  // VelocityChange leaves mass out, so a hop of 4 adds 4 m/s to whatever vertical speed the ball
  // already has. Without a Rigidbody the tap is only logged.
  if (Rigidbody* body = getComponent<Rigidbody>()) body->addForce({0, hop, 0}, ForceMode::VelocityChange);
}

REGISTER_TYPE(DemoBouncyBall);
