#pragma once
// Demo: a button that swings about its z axis forever on the legacy tween platform.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class DemoSwing : public platform::Behaviour {
 public:
  float rotationValue = -20;
  float time = 0.5f;

  static void describe(platform::TypeBuilder<DemoSwing>& t);
  void start() override;
};
