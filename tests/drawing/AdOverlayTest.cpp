// The ad provider's overlay and banner are drawn over everything else.

#include "SceneRenderFixture.h"
#include "platform/ads/AdProvider.h"

namespace platform::testing {

namespace {

std::vector<std::string_view> textsOf(const FrameDrawList& frame) {
  std::vector<std::string_view> out;
  for (const UiItem& item : frame.ui)
    if (const auto* t = std::get_if<UiText>(&item)) out.push_back(t->text);
  return out;
}

bool has(const std::vector<std::string_view>& texts, std::string_view needle) {
  for (std::string_view t : texts)
    if (t.find(needle) != std::string_view::npos) return true;
  return false;
}

}  // namespace

class AdOverlay : public SceneRenderTest {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    AdProvider::reset();
    AdProvider::initialize();
  }
  void TearDown() override {
    AdProvider::reset();
    SceneRenderTest::TearDown();
  }
};

TEST_F(AdOverlay, RewardedVideoCoversTheSceneNamesItsNetworkAndShowsItsCountdownAndSkip) {
  addSprite("Under", {0, 0, 0}, 128, {0, 1, 0, 1});
  AdProvider::showRewardedVideo(AdNetwork::AdMob, [](bool) {});
  world->frame(1.0 / 60);
  Image picture = draw();
  const auto texts = textsOf(renderSystem().lastFrame());
  EXPECT_TRUE(has(texts, "AdMob"));
  EXPECT_TRUE(has(texts, "5"));
  EXPECT_TRUE(has(texts, "Skip"));
  // On a screen this small the 260 x 130 skip corner reaches everywhere; either way no green.
  const Rgba8 middle = pixelAtScreen(picture, 3, 64);
  EXPECT_LT(middle.g, middle.r + 30) << "the green sprite is covered: " << describe(middle);
}

TEST_F(AdOverlay, BannerSitsAtTheTopOrBottomOverTheScene) {
  for (bool top : {true, false}) {
    SCOPED_TRACE(top);
    AdProvider::showBanner(top);
    Image picture = draw();
    const Rgba8 banner{250, 237, 140, 255};
    // Near the left end of the strip, clear of its text; the strip is 100 pixels high.
    EXPECT_TRUE(near(pixelAtScreen(picture, 3, top ? 124 : 3), banner, 12))
        << describe(pixelAtScreen(picture, 3, top ? 124 : 3));
    EXPECT_TRUE(near(pixelAtScreen(picture, 3, top ? 3 : 124), {0, 0, 0, 255}));
    AdProvider::hideBanner();
  }
}

}  // namespace platform::testing
