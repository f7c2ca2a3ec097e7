// Advertisements turned off by a grown-up: nothing is shown, yet every reward is granted; and the
// back key closes an ad on screen without reaching the scene behind it.

#include <gtest/gtest.h>

#include <functional>

#include "../support/RunGame.h"
#include "AdsTestWorld.h"
#include "ads/RewardedVideoAdsSingle.h"
#include "platform/ads/AdProvider.h"
#include "platform/app/PlayerSettings.h"
#include "platform/runner/LaunchOptions.h"
#include "shell/SelectionScreen2.h"
#include "shell/SlimeScene.h"
#include "shell/selection_scene.h"

using namespace platform;

namespace {

// Fixture with ads switched off in the player settings. The empty scenes give the unlocks
// something to open, and the Never mode makes a video shown by mistake stay up as an overlay,
// where a test can see it.
class AdsOff : public AdsTestWorld {
 protected:
  AdsOff() {
    useScenes({{"Here", R"({"objects": []})"}, {"SlimeColoring", R"({"objects": []})"},
               {"scene_1", R"({"objects": []})"}, {"SlimScene5", R"({"objects": []})"}});
    LaunchOptions::current().ads = AdsMode::Never;  // a video shown would never finish by itself
    PlayerSettings::reset();
    PlayerSettings::set(PlayerSetting::Ads, false);
  }
  // Kept, so the scenes the unlocks open do not take them away.
  template <class T>
  T* kept(const char* name) {
    GameObject& o = world->createObject(name);
    o.setKeepAcrossLoads(true);
    return o.addComponent<T>();
  }
};

TEST_F(AdsOff, EveryRewardedUnlockStillUnlocksAndNoInterstitialOrBannerIsShown) {
  AdsHandler& facade = startFacade(true);
  struct Case {
    const char* what;
    std::function<void()> choose;
    const char* key;
  };
  auto* selection = kept<selection_scene>("selection");
  auto* recipes = kept<SelectionScreen2>("recipes");
  auto* looks = kept<SlimeScene>("looks");
  auto* single = kept<RewardedVideoAdsSingle>("single");
  // The id doubles as the store key that the last case looks for.
  single->rewardUniqID = "bonusSticker";
  frames(1);
  const Case cases[] = {
      {"colouring", [&] { selection->click_paint_slime(); }, "slimePaint"},
      {"the lab", [&] { selection->select_val(1); }, "slime2D"},
      {"recipe type 3", [&] { recipes->ItemSelection(3); }, "Slime3"},
      {"look 4", [&] { looks->SlimeSelect(4); }, "SlimeValue4"},
      {"a rewarded object", [&] { single->ShowRewardeVideo(); }, "bonusSticker"},
  };
  for (const Case& c : cases) {
    // Each choice would normally ask for a rewarded video; with ads off the reward is granted
    // without one, and its key must be in the store within one frame.
    c.choose();
    frames(1);
    EXPECT_TRUE(Store::hasKey(c.key)) << c.what << " unlocked";
    EXPECT_FALSE(AdProvider::overlay()) << c.what << ": no video on screen";
  }
  facade.ShowIntestitial();
  facade.ShowChartboost();
  facade.ShowBanner(false);
  frames(1);
  EXPECT_EQ(trace.count("ad", "show"), 0u) << "no interstitial or banner line";
  EXPECT_FALSE(AdProvider::bannerRect({1280, 720})) << "no banner takes room";
  // Five cases give five lines, and the three facade calls above add none.
  EXPECT_EQ(trace.of("ad").size(), 5u) << "one granted-reward line per unlock, nothing else";
}

// A rewarded video closed with escape reports false, and the press belongs to the ad until the key
// is released. Never rules out the video ending by itself. The frame between the release and the
// second press lets the release be seen first.
TEST_F(AdsTestWorld, TheBackKeyClosesARewardedVideoAsSkippedAndTheGameDoesNotSeeThatPress) {
  LaunchOptions::current().ads = AdsMode::Never;
  AdProvider::initialize();
  std::optional<bool> result;
  AdProvider::showRewardedVideo(AdNetwork::AdMob, [&](bool watched) { result = watched; });
  frames(1);
  Input::setKey("escape", true);
  frames(1);
  EXPECT_FALSE(AdProvider::overlay());
  // Stops here if no callback came, because the next line dereferences result.
  ASSERT_TRUE(result);
  EXPECT_FALSE(*result) << "closed, not watched";
  frames(3);
  EXPECT_FALSE(Input::getKey("escape")) << "the press that closed the ad stays with it while held";
  Input::setKey("escape", false);
  frames(1);
  Input::setKey("escape", true);
  frames(1);
  EXPECT_TRUE(Input::getKey("escape")) << "a new press reaches the game";
}

// The title requests an interstitial as it starts; the back key closes it, and only a second
// press quits.
TEST(BackKeyRun, EscapeDuringTheTitlesInterstitialClosesItAndTheTitleDoesNotQuit) {
  // The script runs only 3 + 5 + 2 = 10 frames, so the "hide" line is not the work of the ad's 3 s
  // timer.
  auto run = testing_support::runGame({"--scene", "MainMenuSlim"},
                                      "frames 3\nkey escape down\nframes 5\nkey escape up\nframes 2\n");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  int shown = 0, hidden = 0;
  for (auto& l : run.events("ad")) {
    // value returns the given default for a line without the field, so such lines are passed over.
    if (l.value("kind", "") != "interstitial") continue;
    shown += l.value("op", "") == "show";
    hidden += l.value("op", "") == "hide";
  }
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 1) << "closed by the back key, well before its own 3 s";
  EXPECT_TRUE(run.events("quit").empty());
  auto again = testing_support::runGame({"--scene", "MainMenuSlim"},
                                        "frames 3\nkey escape down\nframes 2\nkey escape up\nframes 1\n"
                                        "key escape down\nframes 2\n");
  // The same first press as in the run above, then a release and a second press: one quit event
  // shows that the first was swallowed and the second reached the title.
  EXPECT_EQ(again.events("quit").size(), 1u) << "the next press is the title's again";
}

}  // namespace
