#pragma once
// The hot-ball scene: every tap on the slime drops a hot ball from above.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Resources.h"

class CakeInstance : public platform::Behaviour {
 public:
  platform::TemplateRef FireBall;
  platform::Ref<platform::GameObject> slime;

  static void describe(platform::TypeBuilder<CakeInstance>& t);
  void start() override;
  void update() override;
  void Home();
  void Rate();
  void Back();
  void BackSelection();
};
