#pragma once
// Keeps its object inside a box of local positions, every frame.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class ObjectLimitRoller : public platform::Behaviour {
 public:
  float minX = 0, maxX = 1;
  float minY = 0, maxY = 1;
  float minZ = 0, maxZ = 1;

  static void describe(platform::TypeBuilder<ObjectLimitRoller>& t);
  void update() override;
};
