#pragma once
// Swings a button to and fro about its z axis, forever.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class ButtonRotation : public platform::Behaviour {
 public:
  float rotationValue = -20;
  float time = 0.5f;

  static void describe(platform::TypeBuilder<ButtonRotation>& t);
  void start() override;
};
