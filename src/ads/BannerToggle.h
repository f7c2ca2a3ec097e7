#pragma once
// Hides the banner for as long as its object is active and brings it back at the top after. The
// scene-facing types BannerHider and HideBanner are this behaviour under two names.

#include "platform/core/Behaviour.h"

class BannerToggle : public platform::Behaviour {
 public:
  void onEnable() override;
  void onDisable() override;
};
