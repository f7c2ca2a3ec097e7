// The first recipe played from the splash to the recipe selection, checked through the trace.

#include <gtest/gtest.h>

#include "RecipePlay.h"

using namespace recipe_play;
using nlohmann::json;

namespace {

TEST(FirstRecipeRun, PlaysFromGlueToTheRecipeSelectionThroughTheLoadingScreen) {
  struct Case {
    int colour;
    const char* pouring;  // the particle object that pours this colour
    bool oil;             // colours up to 9 pour with the "oil" sound
  };
  for (Case c : {Case{3, "ColorDropParticle", true}, Case{12, "ColorDropParticle12", false}}) {
    SCOPED_TRACE(c.colour);
    const std::string toRecipe = toFirstRecipe();
    // The pour is the drag on the bottle; look at the particles just after it.
    std::string recipe = firstRecipe(c.colour);
    const std::string pour = "drag BotleColor 0 -1 0.5\n";
    recipe.replace(recipe.find(pour), pour.size(),
                   pour + "dump ColorDropParticle\ndump ColorDropParticle12\ndump SHCream\n");
    const auto run = play(toRecipe + recipe);
    EXPECT_EQ(scenes(run), (std::vector<std::string>{"Splash", "Policy", "MainMenuSlim", "seletion", "SlimScene1",
                                                     "SlimeSelection"}));
    const double entered = loadedAt(run, "SlimScene1");
    // One Chartboost interstitial on entering, one from the loading screen on leaving.
    int chartboostInRecipe = 0;
    for (const json& a : run.events("ad"))
      if (a["kind"] == "interstitial" && a["op"] == "show" && a["t"].get<double>() >= entered - 1e-9)
        chartboostInRecipe += a["network"] == "Chartboost";
    EXPECT_EQ(chartboostInRecipe, 1);
    std::vector<std::string> expected = {"Glue", "Glue", "oil", "oil", "shavingCream", "SlimePunch", "Click1"};
    if (c.oil) expected.push_back("oil");
    std::vector<std::string> heard = sfxFrom(run, entered);
    heard.resize(std::min(heard.size(), expected.size() + 1));
    EXPECT_EQ(heard, expected);

    const json tinted = dumps(run, "ColorDropParticle").at(0);
    const json own = dumps(run, "ColorDropParticle12").at(0);
    EXPECT_EQ(tinted["playing"], c.oil);
    EXPECT_EQ(own["playing"], !c.oil);
    // The can left once its foam was full.
    EXPECT_LT(dumps(run, "SHCream").at(0)["localPosition"][0].get<float>(), -9);
  }
}

TEST(FirstRecipeRun, LeavesPicturesOfItsStartMiddleAndEnd) {
  const std::string script = toFirstRecipe() + firstRecipe(5);
  const double start = loadedAt(play(script), "SlimScene1");
  screenshot(script, "SlimScene1", "1-start", start + 4.2);
  screenshot(script, "SlimScene1", "2-middle", start + 18.5);
  screenshot(script, "SlimScene1", "3-end", start + 35.9);
}

}  // namespace
