// The finger-press recipe ("SlimScene6") played through the runner.

#include <gtest/gtest.h>

#include "RecipePlay.h"

using namespace recipe_play;
using nlohmann::json;

namespace {

// 30 presses, the two areas taking turns so each hand has finished its 2.5 s press.
std::string thirtyPresses() {
  // One round lasts 2.6 s, just over the 2.5 s a hand is busy. Shortening either wait below 1.25 s
  // would make the same area's next tap land on a busy hand and go uncounted.
  std::string s;
  for (int i = 0; i < 15; ++i) s += "tap Box1\nwait 1.3\ntap Box2\nwait 1.3\n";
  return s;
}

// Reads the audio lines by object name. The Next button's punch is looked for among the sfx lines
// by clip name instead, so the two counts stay apart although both say SlimePunch.
int punches(const testing_support::GameRun& run, double from) {
  int n = 0;
  for (const json& a : run.events("audio"))
    if (a["object"] == "SlimePunch" && a["op"] == "play" && a["t"].get<double>() >= from) ++n;
  return n;
}

TEST(PressRecipeRun, ThirtyPressesThenTheNextCompletesRestartAsksNoSecondInterstitialAndNextGoesOn) {
  const std::string busy = "tap Box1\nwait 1\ntap Box1\nwait 1.6\n";  // the second lands inside the first's 2.5 s
  const std::string nowhere = "press 1150 520\nframes 1\nrelease\nframes 1\n";
  // The busy pair counts as one press, so the first tap and wait of thirtyPresses are cut off: 1 +
  // 29 = 30. The Box2 tap after the dumps is the 31st, which completes. After the restart thirty
  // more presses and a 31st follow.
  const std::string script = toRecipeType(4, 8) + "wait 0.3\n" + busy + nowhere + "dump InnerBar\n" +
                             thirtyPresses().substr(std::string("tap Box1\nwait 1.3\n").size()) +
                             "wait 2.6\ndump InnerBar\ndump MBMix1\ntap Box2\nwait 4\ntap RestBtn\nwait 0.5\n" +
                             thirtyPresses() + "wait 2.6\ntap Box1\nwait 4\ntap NextBtn\nwait 0.2\n";
  const auto run = play(script);
  const double entered = loadedAt(run, "SlimScene6");
  ASSERT_GT(entered, 0);
  EXPECT_EQ(scenes(run).back(), "SMScene11stick");

  const auto bar = dumps(run, "InnerBar");
  ASSERT_EQ(bar.size(), 2u);
  // Two taps on Box1 and one on empty space have been made by now, yet the bar stands at one
  // thirtieth.
  EXPECT_NEAR(bar[0]["fill"].get<float>(), 1.0f / 30, 1e-4f) << "a busy hand's area and empty space do not count";
  EXPECT_NEAR(bar[1]["fill"].get<float>(), 1, 1e-4f);
  EXPECT_EQ(dumps(run, "MBMix1").at(0)["sprite"], "recipes/slime_wide_8");
  EXPECT_EQ(punches(run, entered), 60) << "the completing presses make no print";
  EXPECT_EQ(interstitials(run, "Vendor"), 1);
  EXPECT_EQ(count(sfxFrom(run, entered), "SlimePunch"), 1) << "the Next button";
}

TEST(PressRecipeRun, LeavesPicturesOfItsStartMiddleAndEnd) {
  const std::string to = toRecipeType(4, 1);
  const double entered = loadedAt(play(to), "SlimScene6");
  const std::string script = to + "wait 0.3\n" + thirtyPresses() + "tap Box1\nwait 5\n";
  screenshot(script, "SlimScene6", "1-start", entered + 0.2);
  // Thirteen rounds of 2.6 s make 26 presses, so the bar is mostly full here. All fifteen rounds
  // take 39 s, and the last picture waits 4.5 s more for the completion.
  screenshot(script, "SlimScene6", "2-middle", entered + 0.3 + 13 * 2.6 + 0.6);
  screenshot(script, "SlimScene6", "3-end", entered + 0.3 + 15 * 2.6 + 4.5);
}

}  // namespace
