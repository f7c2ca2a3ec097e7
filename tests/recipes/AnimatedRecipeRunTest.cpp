// The animated-slime recipe ("SlimScene5") played through the runner.

#include <gtest/gtest.h>

#include <cmath>

#include "RecipePlay.h"

using namespace recipe_play;
using nlohmann::json;

namespace {

// Plays the whole recipe through the runner and checks the trace for the living slime, its colour
// and the end buttons. Both tests put toRecipeType() in front of this script and add their own
// waits after it. Its steps last 0.5 + 3.6 + 4.5 = 8.6 seconds, which the screenshot times below
// count from.
std::string pourAndMixAnimated() { return "wait 0.5\ntap Bowl\nwait 3.6\ndrag Hand121 1.5 -3 4.5\n"; }

TEST(AnimatedRecipeRun, TheMixedSlimeComesAliveInItsColourForFiveSecondsThenTheEndButtons) {
  // The drag's last frames finish the mix; then a second HandCall, as a second bound event would.
  const std::string script = toRecipeType(3, 1) + pourAndMixAnimated() + "dump Home\nwait 1.1\ndump SlimeActive\ndump MBMix3\n" +
                             "wait 0.25\ndump SlimeActive\ncall Screen5 HandCall\nwait 4.8\ndump Home\nwait 7\n" +
                             "tap Back\nwait 0.2\n";
  const auto run = play(script);
  const auto loads = scenes(run);
  EXPECT_EQ(std::vector<std::string>(loads.end() - 2, loads.end()), (std::vector<std::string>{"SlimScene5", "SlimeSelection"}));

  const auto home = dumps(run, "Home");
  // The dumps are 1.1 + 0.25 + 4.8 = 6.15 seconds apart, just past the sixth second.
  ASSERT_EQ(home.size(), 2u);
  EXPECT_FALSE(home[0]["active"].get<bool>());
  EXPECT_TRUE(home[1]["active"].get<bool>()) << "six seconds after the mix";
  const auto animated = dumps(run, "SlimeActive");
  ASSERT_EQ(animated.size(), 2u);
  EXPECT_TRUE(animated[0]["active"].get<bool>());
  EXPECT_FALSE(dumps(run, "MBMix3").at(0)["active"].get<bool>());
  EXPECT_EQ(animated[0]["meshFrame"], 0) << "colour number 1 shows frame 0";
  EXPECT_EQ(animated[0]["texture"], "recipes/slime_big_1");
  // The two dumps are only a quarter of a second apart, so the slime has to be in steady motion.
  const double moved = std::hypot(animated[1]["top"][0].get<double>() - animated[0]["top"][0].get<double>(),
                                  animated[1]["top"][1].get<double>() - animated[0]["top"][1].get<double>());
  EXPECT_GT(moved, 0.01) << "the rigged slime moves";
  EXPECT_EQ(interstitials(run, "Vendor"), 1) << "two routines, one interstitial";
}

TEST(AnimatedRecipeRun, LeavesPicturesOfItsStartMiddleAndEnd) {
  const std::string to = toRecipeType(3, 11);
  // A first run of the opening alone finds when the scene loads, and the picture times build on
  // it.
  const double entered = loadedAt(play(to), "SlimScene5");
  const std::string script = to + pourAndMixAnimated() + "wait 11\n";
  screenshot(script, "SlimScene5", "1-start", entered + 0.4);
  screenshot(script, "SlimScene5", "2-middle", entered + 0.5 + 3.6 + 4.5 + 2.5);
  // This is 18.4 seconds after entry. The script lasts 19.6, so the run is still going.
  screenshot(script, "SlimScene5", "3-end", entered + 0.5 + 3.6 + 4.5 + 9.8);
}

}  // namespace
