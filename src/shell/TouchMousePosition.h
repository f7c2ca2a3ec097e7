#pragma once
// Follows the pressed pointer on the z = 0 plane.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class TouchMousePosition : public platform::Behaviour {
 public:
  static void describe(platform::TypeBuilder<TouchMousePosition>&) {}
  void update() override;
};
