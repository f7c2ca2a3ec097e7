#pragma once
// Hides the banner for as long as its object is active and brings it back at the top after. Scene
// data names it BannerHider or HideBanner.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class BannerToggle : public platform::Behaviour {
 public:
  static void describe(platform::TypeBuilder<BannerToggle>&) {}
  void onEnable() override;
  void onDisable() override;
};
