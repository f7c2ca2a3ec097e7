#pragma once
// The title screen: jingle, menu music, one interstitial; Play opens the activity selection and
// the back key quits.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class SlimeStartScreen1 : public platform::Behaviour {
 public:
  static void describe(platform::TypeBuilder<SlimeStartScreen1>& t);
  void start() override;
  void update() override;
  void LoadScene();
  platform::Routine OpenSelection();
};
