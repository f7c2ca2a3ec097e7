#include "ads/BannerToggle.h"

#include "ads/AdsHandler.h"
#include "platform/core/GameObject.h"

void BannerToggle::onEnable() { AdsHandler::Instance().RemoveBanner(); }

void BannerToggle::onDisable() {
  // Being destroyed after the facade (the game is closing): no new facade just to show a banner.
  if (!AdsHandler::instance && gameObject().pendingDestroy()) return;
  AdsHandler::Instance().ShowBanner(true);
}

REGISTER_TYPE(BannerToggle);
REGISTER_TYPE_ALIAS(BannerToggle, "BannerHider");
REGISTER_TYPE_ALIAS(BannerToggle, "HideBanner");
