#pragma once
// Pulses the bloom threshold of the camera effect on the same object between 0.4 and 0.7, by
// 0.02 a frame, while the effect is on.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class ValueLoops : public platform::Behaviour {
 public:
  float trash = 0;
  bool maxValue = false;

  static void describe(platform::TypeBuilder<ValueLoops>& t);
  void start() override;
  void update() override;
};
