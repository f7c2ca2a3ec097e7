#pragma once
// Keeps the banner hidden while this object is active (see BannerToggle).

#include "ads/BannerToggle.h"
#include "platform/core/TypeRegistry.h"

class HideBanner : public BannerToggle {
 public:
  static void describe(platform::TypeBuilder<HideBanner>&) {}
};
