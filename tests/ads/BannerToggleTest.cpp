/*
 * Checks the two banner toggles, made by type name, against the provider's banner state. Enabling
 * a toggle hides the banner, and disabling it, whether by setActive or by destroying its scene,
 * shows it again through the facade. The exception is the end of a run, when the facade is already
 * gone.
 */
#include <gtest/gtest.h>

#include "AdsTestWorld.h"
#include "platform/ads/AdProvider.h"

using namespace platform;

namespace {

using BannerToggles = AdsTestWorld;

TEST_F(BannerToggles, HideTheBannerWhileActiveAndBringItBackAtTheTop) {
  for (const char* type : {"BannerHider", "HideBanner"}) {
    startFacade(false);  // the scene's banner, at the bottom
    ASSERT_TRUE(AdProvider::banner().visible);
    GameObject& panel = world->createObject("Panel");
    ASSERT_TRUE(panel.addComponent(type)) << type;
    // No frame has run since the component was added, so the hiding must happen as it is enabled.
    EXPECT_FALSE(AdProvider::banner().visible) << type;

    panel.setActive(false);
    EXPECT_TRUE(AdProvider::banner().visible) << type;
    // The facade started at the bottom, so true here shows that the toggle does not restore the
    // old place.
    EXPECT_TRUE(AdProvider::banner().top) << type;
    EXPECT_TRUE(log.has(LogLevel::Info, "Banner Ads Top call ")) << type;

    panel.setActive(true);
    EXPECT_FALSE(AdProvider::banner().visible) << type;
    world->destroyAllExceptKept();  // leaving the scene counts as disabling it
    EXPECT_TRUE(AdProvider::banner().visible) << type;
    EXPECT_TRUE(AdProvider::banner().top) << type;
    restart();
  }
}

TEST_F(BannerToggles, AToggleWithoutAFacadeMakesOne) {
  world->createObject("Panel").addComponent("HideBanner");
  ASSERT_NE(AdsHandler::instance, nullptr);
  EXPECT_FALSE(AdProvider::banner().visible);
}

TEST_F(BannerToggles, TheGameClosesWithAToggleActiveAfterTheFacadeWent) {
  startFacade();
  world->createObject("Panel").addComponent("BannerHider");
  restart();  // the facade is destroyed first; the toggle must not make a new one
  EXPECT_EQ(AdsHandler::instance, nullptr);
  EXPECT_TRUE(world->objects().empty());
}

}  // namespace
