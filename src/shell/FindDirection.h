#pragma once
// Logs whether its object went up or down since the last frame.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class FindDirection : public platform::Behaviour {
 public:
  platform::Vec3 preVector;

  static void describe(platform::TypeBuilder<FindDirection>&) {}
  void start() override;
  void update() override;
};
