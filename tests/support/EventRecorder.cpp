/*
 * Turns contact callbacks into text such as "triggerEnter Wall" and appends it to the events list,
 * where tests can check order and number.
 */
#include "EventRecorder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

using namespace platform;

void EventRecorder::describe(TypeBuilder<EventRecorder>&) {}

// Compares whole strings, so "triggerEnter" alone does not count "triggerEnter Wall".
int EventRecorder::count(const std::string& event) const {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

void EventRecorder::onTriggerEnter(Collider& other) { events.push_back("triggerEnter " + other.gameObject().name()); }
void EventRecorder::onTriggerExit(Collider& other) { events.push_back("triggerExit " + other.gameObject().name()); }
void EventRecorder::onCollisionEnter(const Collision& c) {
  events.push_back("collisionEnter " + c.gameObject().name());
  lastCollision = c;
}

REGISTER_TYPE(EventRecorder);
