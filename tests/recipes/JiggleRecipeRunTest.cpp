// The jiggle recipe ("SlimScene3") played through the runner as a player would.

#include <gtest/gtest.h>

#include "RecipePlay.h"

using namespace recipe_play;
using nlohmann::json;

namespace {

// In the scene: pour, wait for the hands, then jiggle.
std::string pourAndWait() { return "wait 0.5\ntap Bowl\nwait 3.4\n"; }

// Both hands complete the recipe within one visit, Hand1 before the restart and Hand2 after it, so
// the sounds and the interstitial can be compared between two completions.
TEST(JiggleRecipeRun, SeventeenthTapBurstsOnlyHandOneBreaksAndOneInterstitialPerVisit) {
  const std::string script = toRecipeType(1, 4) + pourAndWait() + "dump MBMix2\n" + taps("Hand1", 16, 0.25) +
                             "dump InnerBar\n" + taps("Hand1", 1, 0.25) + "wait 4\ndump JelSet\ntap RestBtn\nwait 3\n" +
                             taps("Hand2", 17, 0.25) + "wait 4\ntap Back\nwait 0.3\n";
  const auto run = play(script);
  const auto loads = scenes(run);
  ASSERT_GE(loads.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(loads.end() - 2, loads.end()), (std::vector<std::string>{"SlimScene3", "SlimeSelection"}));
  const double entered = loadedAt(run, "SlimScene3");

  // The slime is the colour picked in the first recipe.
  EXPECT_EQ(dumps(run, "MBMix2").at(0)["sprite"], "recipes/slime_lump_4");
  // Sixteen taps of 0.0625 make a full bar, but the dump is taken 0.25 s after the last one, while
  // its step is still filling. The value therefore lies between 0.9375 and 1, which the tolerance
  // of 0.07 covers.
  EXPECT_NEAR(dumps(run, "InnerBar").at(0)["fill"].get<float>(), 15 * 0.0625f, 0.07f) << "the bar fills over 0.5 s";

  // Starting at the load time leaves out the punches and other effects of the first recipe, which
  // would spoil the counts below.
  const auto heard = sfxFrom(run, entered);
  EXPECT_EQ(count(heard, "SlimeBreak"), 1) << "only the completion by Hand1 breaks";
  // Every tap jiggles: Hand1 taps once each, Hand2 taps add their own "SlimeJiggle".
  EXPECT_EQ(count(heard, "SlimeJiggle") + count(heard, "jegle2"), 17 + 17 * 2);
  EXPECT_EQ(count(heard, "SlimePunch"), 2) << "restart and Back";
  int vendor = 0;
  // The interstitials helper counts over the whole run, so the time condition is written out here
  // to keep to this visit.
  for (const json& a : run.events("ad"))
    if (a["t"].get<double>() >= entered && a["kind"] == "interstitial" && a["op"] == "show") vendor += a["network"] == "Vendor";
  EXPECT_EQ(vendor, 1) << "two completions, one interstitial";
  // Haptics come once a tap whichever hand is used, 17 + 17 = 34, unlike the sounds, which Hand2
  // doubles.
  EXPECT_EQ(run.events("haptic").size(), 34u);
}

TEST(JiggleRecipeRun, EscapeHomeAndGlowLeadOrLightUp) {
  struct Case {
    const char* action;
    const char* next;  // scene loaded after the action; empty: stays
  };
  // The glow case dumps twice, 1 s and 4.2 s after the tap, on either side of the end of the 4 s
  // glow. Camera and background entry 0 is therefore lit and entry 1 is back to normal.
  for (Case c : {Case{"key escape down\nframes 1\nkey escape up\nwait 0.1\n", "SlimeSelection"}, Case{"tap MenuHome\nwait 0.1\n", "MainMenuSlim"},
                 Case{"tap GlowBtn\nwait 1\ndump \"Main Camera\"\ndump BgT\nwait 3.2\ndump \"Main Camera\"\ndump BgT\n", ""}}) {
    SCOPED_TRACE(c.action);
    const auto run = play(toRecipeType(1, 2) + "wait 0.5\n" + c.action);
    const auto loads = scenes(run);
    // An empty name marks the case that stays in the scene; it alone goes on to the glow checks,
    // because the other scripts make no dumps.
    if (*c.next) {
      EXPECT_EQ(loads.back(), c.next);
      continue;
    }
    EXPECT_EQ(loads.back(), "SlimScene3");
    const auto camera = dumps(run, "Main Camera");
    const auto background = dumps(run, "BgT");
    ASSERT_EQ(camera.size(), 2u);
    EXPECT_TRUE(camera[0]["enabled"]["BloomEffect"].get<bool>());
    EXPECT_TRUE(camera[0]["enabled"]["ValueLoops"].get<bool>());
    EXPECT_NEAR(background[0]["color"][0].get<float>(), 0.4f, 1e-4f);
    EXPECT_FALSE(camera[1]["enabled"]["BloomEffect"].get<bool>()) << "4 s of glow";
    EXPECT_NEAR(background[1]["color"][0].get<float>(), 1, 1e-4f);
  }
}

TEST(JiggleRecipeRun, LeavesPicturesOfItsStartMiddleAndEnd) {
  const std::string to = toRecipeType(1, 6);
  const double entered = loadedAt(play(to), "SlimScene3");
  const std::string script = to + pourAndWait() + taps("Hand1", 8, 0.3) + "wait 0.1\n" + taps("Hand2", 9, 0.3) + "wait 5\n";
  screenshot(script, "SlimScene3", "1-start", entered + 0.4);
  // Pouring and waiting take 3.9 s and eight taps 2.4 s, so this picture falls around the change
  // from Hand1 to Hand2. The last one falls in the closing 5 s wait.
  screenshot(script, "SlimScene3", "2-middle", entered + 0.5 + 3.4 + 8 * 0.3 + 0.15);
  screenshot(script, "SlimScene3", "3-end", entered + 0.5 + 3.4 + 17 * 0.3 + 4.5);
}

}  // namespace
