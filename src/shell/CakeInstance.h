#pragma once
// The hot-ball scene: every tap on the slime drops a hot ball from above. Back leads to the
// title screen.

#include "platform/core/TypeRegistry.h"
#include "platform/scene/Resources.h"
#include "shell/ActivityController.h"

class CakeInstance : public ActivityController {
 public:
  platform::TemplateRef FireBall;

  CakeInstance() { backScene = "MainMenuSlim"; }
  static void describe(platform::TypeBuilder<CakeInstance>& t);
  void start() override;
  void update() override;
  void Rate();
  void BackSelection();
};
