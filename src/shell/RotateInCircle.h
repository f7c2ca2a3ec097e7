#pragma once
// Spins its object about its own z axis at 50 degrees a second.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class RotateInCircle : public platform::Behaviour {
 public:
  static void describe(platform::TypeBuilder<RotateInCircle>&) {}
  void update() override;
};
