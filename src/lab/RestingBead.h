#pragma once
// One orbeez bead. Once it has lain still for a moment its body is put to sleep, again each frame
// while it stays still, so a bowl of beads costs the physics nothing once it rests: a pile sleeps
// when all its beads are still at once, and anything knocking it wakes it. Beads this small never
// come to rest by the physics' own measure (a tiny ball turns fast for very little movement). A
// bead that bounced out of the scene altogether is removed.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class RestingBead : public platform::Behaviour {
 public:
  float restSeconds = 0.5f;  // still this long before it sleeps
  float stillSpeed = 0.15f;  // units per second
  float stillSpin = 3.0f;    // radians per second
  float lostBelow = -12;     // world height under which the bead is gone for good

  static void describe(platform::TypeBuilder<RestingBead>& t);
  void update() override;

 private:
  float stillFor_ = 0;
};
