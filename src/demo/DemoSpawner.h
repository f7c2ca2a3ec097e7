#pragma once
// Demo: drops copies of a template on start and destroys each after a while.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Resources.h"

class DemoSpawner : public platform::Behaviour {
 public:
  platform::TemplateRef ball;
  int count = 3;
  float lifetime = 1.0f;

  static void describe(platform::TypeBuilder<DemoSpawner>& t);
  void start() override;
};
