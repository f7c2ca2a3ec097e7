#pragma once
// The consent and privacy screen: opens the chosen publisher account's pages and goes on to the
// main menu. The pages' addresses are settings ("privacy.<Account>", "terms.<Account>").

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class Policy : public platform::Behaviour {
 public:
  enum class Acount { Arvelle, Brontis, Corvane, Dellmar, Elvaro, Fennick, Gorsley, Halvern, Ilmaro, Jestra, None };

  Acount account = Acount::None;
  int MainMenuSceneNumber = 0;
  int MainMenuSceneName = 0;  // a build index despite its name
  bool CallSceneWithName = false;

  static void describe(platform::TypeBuilder<Policy>& t);
  static const char* accountName(Acount a);
  static bool hasPrivacyPage(Acount a);
  static bool hasTermsPage(Acount a);

  void PrivacyPolicy();
  void TermsAndCondition();
  void LetsPlay();
};
