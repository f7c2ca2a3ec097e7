/*
 * Plays queued contact events one by one to the behaviours on both colliders' objects and on the
 * objects of their bodies. The list is read through next_, and callbacks may queue or cancel
 * events while it is being walked. For that reason a cancelled event is only flagged in place, and
 * the list is emptied once, after the last event.
 */
#include "platform/physics/ContactDispatcher.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// Starts at next_, so an enter already handed out is not found and the caller knows that an exit
// is due. The serials must come in the event's own order: (3, 7) does not match (7, 3).
bool ContactDispatcher::cancelPendingEnter(uint64_t serialA, uint64_t serialB) {
  for (size_t i = next_; i < queue_.size(); ++i) {
    ContactEvent& e = queue_[i];
    if (e.kind == ContactEvent::Kind::TriggerEnter && !e.cancelled && e.serialA == serialA && e.serialB == serialB) {
      e.cancelled = true;
      return true;
    }
  }
  return false;
}

void ContactDispatcher::deliver() {
  if (delivering_) return;  // the loop below is already running further up the stack
  delivering_ = true;
  while (next_ < queue_.size()) {
    ContactEvent e = queue_[next_++];  // a copy: callbacks may queue more and move the list
    if (!e.cancelled) send(e);
  }
  // Emptied only now, so next_ stays a good position while callbacks append.
  queue_.clear();
  next_ = 0;
  delivering_ = false;
}

// The collider's own object comes first, then its body's object if that is a different one, so a
// body on the same object is not told twice.
template <class F>
void ContactDispatcher::forEachReceiver(Collider& side, F&& fn) {
  GameObject& own = side.gameObject();
  World& world = own.world();
  if (!own.pendingDestroy()) world.forEachLiveBehaviour(own, fn);
  // Asked after the first round of callbacks, which may have changed the body.
  Rigidbody* body = side.attachedRigidbody();
  if (body && &body->gameObject() != &own && !body->gameObject().pendingDestroy())
    world.forEachLiveBehaviour(body->gameObject(), fn);
}

void ContactDispatcher::sendTrigger(Collider& receiver, Collider& other, bool enter) {
  forEachReceiver(receiver, [&](Behaviour& b) {
    if (enter)
      b.onTriggerEnter(other);
    else
      b.onTriggerExit(other);
  });
}

void ContactDispatcher::sendCollision(Collider& receiver, const Collision& collision) {
  forEachReceiver(receiver, [&](Behaviour& b) { b.onCollisionEnter(collision); });
}

void ContactDispatcher::send(const ContactEvent& e) {
  bool enter = e.kind != ContactEvent::Kind::TriggerExit;
  // An enter whose collider went away meanwhile is stale; an exit is exactly for that case.
  if (enter && !(e.a->isActiveAndEnabled() && e.b->isActiveAndEnabled())) return;
  if (e.kind != ContactEvent::Kind::CollisionEnter) {
    sendTrigger(*e.a, *e.b, enter);
    sendTrigger(*e.b, *e.a, enter);
    return;
  }
  Collision seenByA, seenByB;
  seenByA.collider = e.b;
  // A body switched off since the event was queued is given as none.
  seenByA.rigidbody = e.bodyB && e.bodyB->isActiveAndEnabled() ? e.bodyB : nullptr;
  seenByA.relativeVelocity = e.relativeVelocity;
  seenByB.collider = e.a;
  seenByB.rigidbody = e.bodyA && e.bodyA->isActiveAndEnabled() ? e.bodyA : nullptr;
  seenByB.relativeVelocity = -e.relativeVelocity;
  seenByA.contactCount = seenByB.contactCount = e.pointCount;
  for (int i = 0; i < e.pointCount; ++i) {
    seenByA.contacts[i] = e.points[i];
    seenByB.contacts[i] = {e.points[i].point, -e.points[i].normal, e.points[i].separation};
  }
  sendCollision(*e.a, seenByA);
  // The callbacks for a may have switched b off.
  if (e.b->isActiveAndEnabled()) sendCollision(*e.b, seenByB);
}

}  // namespace platform
