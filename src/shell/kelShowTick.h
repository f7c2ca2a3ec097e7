#pragma once
// A tick mark shown exactly while this object is active.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class kelShowTick : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> tick;

  static void describe(platform::TypeBuilder<kelShowTick>& t);
  void onEnable() override;
  void onDisable() override;
};
