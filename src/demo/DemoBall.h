#pragma once
// Demo: a template whose behaviour refers to a child of its own copy.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class DemoBall : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> shine;

  static void describe(platform::TypeBuilder<DemoBall>& t);
  void start() override;
  void onDestroy() override;
};
