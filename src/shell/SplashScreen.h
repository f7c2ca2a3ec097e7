#pragma once
// The first scene: waits, then opens the consent screen on a first launch, else the main menu.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class SplashScreen : public platform::Behaviour {
 public:
  bool isNameofLoadingScreen = false;
  int MainMenuScene = 0;
  std::string SceneName;

  static void describe(platform::TypeBuilder<SplashScreen>& t);
  void start() override;
  platform::Routine ShowSplash();
};
