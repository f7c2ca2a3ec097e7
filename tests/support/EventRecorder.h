/*
 * Records pointer callbacks as fixed words and contact callbacks as the event followed by the
 * other object's name. Both kinds go into one list, so their order relative to each other is kept.
 */
#pragma once
// A behaviour for tests: writes down every pointer and contact callback it gets, in order.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision.h"

class EventRecorder : public platform::Behaviour {
 public:
  static void describe(platform::TypeBuilder<EventRecorder>& t);

  std::vector<std::string> events;
  // Overwritten by each collision enter; trigger and pointer callbacks leave it alone.
  platform::Collision lastCollision;
  int count(const std::string& event) const;

  void onPointerDown() override { events.push_back("down"); }
  void onPointerDrag() override { events.push_back("drag"); }
  void onPointerUp() override { events.push_back("up"); }
  void onPointerUpAsButton() override { events.push_back("upAsButton"); }
  void onTriggerEnter(platform::Collider& other) override;
  void onTriggerExit(platform::Collider& other) override;
  void onCollisionEnter(const platform::Collision& collision) override;
};
