// The press-and-gauge recipe ("SlimScene7") and the stretch it leads to, played through the runner.

#include <gtest/gtest.h>

#include "RecipePlay.h"

using namespace recipe_play;
using nlohmann::json;

namespace {

// Holds the press button for `seconds`, then lets go and waits for everything to spring back.
std::string hold(double seconds) {
  // The dump comes before the release, so it records the sprite reached while the button is still
  // down. The 1.2 s afterwards keep the next hold from starting during the spring back.
  return "pressw -5.9 -1.5\nwait " + std::to_string(seconds) + "\ndump MBMix1\nrelease\nwait 1.2\n";
}

TEST(GaugeRecipeRun, OnlyAFullThreeSecondPressAdvancesTheStageAndTheSecondFinishes) {
  // Five holds dump one line each and a sixth dump follows the first completion, in this order:
  // short hold, two full holds, the finished slime, then two holds after the restart. The indices
  // checked below depend on that order.
  const std::string script = toRecipeType(5, 10) + "wait 1.2\n" + hold(2.9) + hold(3.1) + hold(3.1) +
                             "wait 4\ndump MBMix1\ntap RestBtn\nwait 1.2\n" + hold(3.1) + hold(3.1) +
                             "wait 4\nkey escape down\nwait 0.2\nkey escape up\ntap NextBtn\nwait 0.3\n";
  const auto run = play(script);
  const double entered = loadedAt(run, "SlimScene7");
  ASSERT_GT(entered, 0);
  const auto slime = dumps(run, "MBMix1");
  ASSERT_EQ(slime.size(), 6u);
  EXPECT_EQ(slime[0]["sprite"], "recipes/stage1_10") << "let go at 2.9 s: still the first stage";
  EXPECT_EQ(slime[1]["sprite"], "recipes/stage2_10");
  EXPECT_EQ(slime[2]["sprite"], "recipes/stage3_10");
  EXPECT_EQ(slime[3]["sprite"], "recipes/stage3_10");
  EXPECT_EQ(slime[4]["sprite"], "recipes/stage2_10") << "restarted from the first stage";
  EXPECT_EQ(interstitials(run, "Vendor"), 1) << "two completions in one visit";
  const auto loads = scenes(run);
  // The last two loads must be neighbours. Had escape opened another scene, it would stand between
  // them or in place of the first.
  EXPECT_EQ(std::vector<std::string>(loads.end() - 2, loads.end()),
            (std::vector<std::string>{"SlimScene7", "SMScene10Stratch"})) << "the escape key is not handled here";
}

// Colour 3 is chosen in the first recipe and must survive two scene changes to appear as the
// material of the stretched slime.
TEST(GaugeRecipeRun, TheStretchAfterwardsIsTheRecipeColourAndLeadsBackToTheRecipes) {
  const std::string script = toRecipeType(5, 3) + "wait 1.2\n" + hold(3.1) + hold(3.1) + "wait 4\ntap NextBtn\nwait 0.5\n" +
                             "dump SlimeBase\ndrag SlimePiece 3 1 0.6\nwait 0.5\ntap Back\nwait 0.2\n";
  const auto run = play(script);
  const auto loads = scenes(run);
  EXPECT_EQ(std::vector<std::string>(loads.end() - 2, loads.end()), (std::vector<std::string>{"SMScene10Stratch", "SlimeSelection"}));
  EXPECT_EQ(dumps(run, "SlimeBase").at(0)["material"], "Slime/Lime");
  const double entered = loadedAt(run, "SMScene10Stratch");
  screenshot(script, "SMScene10Stratch", "1-start", entered + 0.4);
  screenshot(script, "SMScene10Stratch", "2-middle", entered + 0.9);
}

TEST(GaugeRecipeRun, LeavesPicturesOfItsStartMiddleAndEnd) {
  const std::string to = toRecipeType(5, 4);
  // This run just measures when the scene loads; the pictures come from longer scripts that begin
  // with the same steps.
  const double entered = loadedAt(play(to), "SlimScene7");
  const std::string script = to + "wait 1.2\n" + hold(3.1) + hold(3.1) + "wait 4\ntap Sprinkles\nwait 3\n";
  screenshot(script, "SlimScene7", "1-start", entered + 1.1);
  screenshot(script, "SlimScene7", "2-middle", entered + 1.2 + 2.5);
  // A hold of 3.1 s and its 1.2 s pause take 4.3 s, so two take 8.6 s. The further 5.5 s cover the
  // 4 s wait and reach into the 3 s after the Sprinkles tap.
  screenshot(script, "SlimScene7", "3-end", entered + 1.2 + 2 * 4.3 + 5.5);
}

}  // namespace
