#pragma once
// Pulses a sprite's transparency between min and max, forever.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class AlphaUpDown : public platform::Behaviour {
 public:
  float min = 0;
  float max = 1;

  static void describe(platform::TypeBuilder<AlphaUpDown>& t);
  void start() override;
  platform::Routine FadeDown();
  platform::Routine FadeUp();

 private:
  void setAlpha(float alpha);
};
