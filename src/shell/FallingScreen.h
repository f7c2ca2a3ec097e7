#pragma once
// A piece that falls off screen when dropped and comes back, hidden, to where it started.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class FallingScreen : public platform::Behaviour {
 public:
  float time = 0;
  platform::Vec3 StartPos;

  static void describe(platform::TypeBuilder<FallingScreen>& t);
  void start() override;
  void Drop();
  void ResetHit();
};
